#include "animation/viewport.h"

#include "animation/random.h"

#include <array>
#include <cmath>

namespace klunk {

namespace {
constexpr std::array<const char*, 4> kCycle = {"cycle00", "cycle01", "cycle02", "cycle03"};
// The bear turns to the viewer, puts its tongue out, and turns back.
constexpr std::array<const char*, 12> kFaces = {"face00", "face01", "face02", "face03", "face00", "face04",
                                                "face05", "face03", "face00", "face01", "face02", "face03"};
}  // namespace

int TwipsToPixels(int twips)
{
    return int(std::nearbyint(double(twips) / kTwipsPerPixel));
}

void MovPicMachine::moveTo(int twips)
{
    m_left = twips;
    m_scene.setPictureLeft(twips);
}

int MovPicMachine::travel() const
{
    return m_scene.pictureWidth() * kTwipsPerPixel - m_scene.frameWidth() * kTwipsPerPixel;
}

int MovPicMachine::DrawFacesAfter()
{
    return 30 + int(Rnd() * 20);
}

int MovPicMachine::quietStepsAhead() const
{
    if (m_at != At::ScrollStripAfterYield || flag() != 0)
        return 0;
    // The coming steps of this pass that keep the strip on its pixel.
    const int stepsLeft = m_scrollSteps - m_scrolled;
    int quiet = 0;
    while (quiet < stepsLeft && TwipsToPixels(m_left - quiet - 1) == TwipsToPixels(m_left))
        ++quiet;
    return quiet;
}

void MovPicMachine::click()
{
    if (flag() == 0) {
        m_scene.setMarqueeStop(1);
        return;
    }
    m_scene.playSound("ding.wav", false);
    m_scene.setMarqueeStop(0);
}

bool MovPicMachine::nextStepUnseen() const
{
    return quietStepsAhead() > 0;
}

long MovPicMachine::step()
{
    bool loopEntered = false;
    for (;;) {
        switch (m_at) {
        case At::MovPicStart:
            m_scene.placeFrame();
            m_at = At::MovPicShowStrip;
            // The strip shows only after this pause, so a step ends here too.
            return kStartPause;
        case At::MovPicShowStrip:
            m_scene.showStrip();
            m_at = At::MovPicLoop;
            break;
        case At::MovPicLoop:
            // Each turn of the loop yields at least once; should a strip no wider than the frame
            // give a pass of no steps, yield here rather than spin.
            if (loopEntered)
                return 0;
            loopEntered = true;
            if (flag() == 0) {
                m_scene.showPicture("feeshie3");
                m_scrollSteps = travel();
                m_scrolled = 0;
                m_at = At::ScrollStripStep;
            } else {
                m_at = At::MovPicTricycle;
            }
            break;

        case At::ScrollStripStep:
            if (m_scrolled >= m_scrollSteps) {
                m_at = At::ScrollStripEnd;
                break;
            }
            ++m_scrolled;
            moveTo(m_left - 1);
            m_at = At::ScrollStripAfterYield;
            return kScrollPause;
        case At::ScrollStripAfterYield: m_at = flag() != 0 ? At::ScrollStripEnd : At::ScrollStripStep; break;
        case At::ScrollStripEnd:
            // Back to where a full pass began; after a pass cut short MovPic moves the box to 0 anyway.
            moveTo(m_left + travel());
            m_at = At::MovPicTricycle;
            break;

        case At::MovPicTricycle:
            if (flag() != 1) {
                m_at = At::MovPicLoop;
                break;
            }
            if (m_scene.soundOn())
                m_scene.playSound(m_scene.homePath() + "snd1.wav", true);
            moveTo(0);
            m_at = At::CycleBearStart;
            break;

        case At::CycleBearStart:
            Randomize(m_scene.secondsSinceMidnight());
            m_facesAfter = DrawFacesAfter();
            m_cycleCount = 0;
            m_picture = 0;
            m_at = At::CycleBearPicture;
            break;
        case At::CycleBearPicture:
            m_scene.showPicture(kCycle[std::size_t(m_picture)]);
            m_at = At::CycleBearAfterYield;
            return kPicturePause;
        case At::CycleBearAfterYield:
            if (++m_picture < int(kCycle.size())) {
                m_at = At::CycleBearPicture;
            } else if (m_cycleCount == m_facesAfter) {
                m_picture = 0;
                m_at = At::BearFacesPicture;
            } else {
                m_at = At::CycleBearEndOfCycle;
            }
            break;

        case At::BearFacesPicture:
            m_scene.showPicture(kFaces[std::size_t(m_picture)]);
            m_at = At::BearFacesAfterYield;
            return kPicturePause;
        case At::BearFacesAfterYield:
            if (++m_picture < int(kFaces.size())) {
                m_at = At::BearFacesPicture;
                break;
            }
            m_cycleCount = 0;
            m_facesAfter = DrawFacesAfter();
            m_at = At::CycleBearEndOfCycle;
            break;

        case At::CycleBearEndOfCycle:
            ++m_cycleCount;
            // The only test of the flag in the tricycle: a click lets the cycle (and faces) finish.
            if (flag() != 1) {
                m_at = At::MovPicLoop;
            } else {
                m_picture = 0;
                m_at = At::CycleBearPicture;
            }
            break;
        }
    }
}

}  // namespace klunk

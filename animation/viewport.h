#pragma once
// The main window's viewport, MovPic, as a machine that a timer steps: the aquarium strip
// (ScrollStrip), the tricycle (CycleBear) and the bear's faces (BearFaces), in their order.
// Each step() runs the procedures on to their next yield and returns the pause that their
// idle counts asked for there; the events of that yield are handled before the next step,
// so every test of MarqueeStop still comes after its yield. A restart of MovPic only puts
// the program counter back to the top: nothing nests, and the strip's position, the flag
// and the counts carry on.
// animation/: the animation rules, plain C++.

#include <string>

namespace klunk {

// What the viewport does to the main window and reads from it.
class ViewportScene {
public:
    virtual ~ViewportScene() = default;
    // Frame1: sized, placed over the title panel and shown.
    virtual void placeFrame() = 0;
    // Picture3 shown.
    virtual void showStrip() = 0;
    // The named bitmap into Picture3, which takes its size.
    virtual void showPicture(const std::string& name) = 0;
    virtual int pictureWidth() const = 0;  // Picture3, pixels
    virtual int frameWidth() const = 0;    // Frame1, pixels
    // Picture3's left edge inside Frame1 in twips; its top stays 0.
    virtual void setPictureLeft(int twips) = 0;
    virtual void playSound(const std::string& file, bool looped) = 0;
    virtual bool soundOn() const = 0;  // `Sndon` selected right now
    virtual int marqueeStop() const = 0;
    virtual void setMarqueeStop(int value) = 0;
    virtual int secondsSinceMidnight() const = 0;
    virtual std::string homePath() const = 0;
};

constexpr int kTwipsPerPixel = 15;
// Whole pixels for a position in twips, halves to the even neighbour.
int TwipsToPixels(int twips);

// The pauses, in microseconds: an idle count of n lasts n µs.
constexpr long kStartPause = 100000;
constexpr long kScrollPause = 10000;
constexpr long kPicturePause = 100000;

class MovPicMachine {
public:
    // Where Picture3 stands before the first pass: 72 pixels left of the frame's edge.
    static constexpr int kFirstLeft = -1080;

    explicit MovPicMachine(ViewportScene& scene) : m_scene(scene) {}

    // MovPic called (again): on from its first step.
    void restart() { m_at = At::MovPicStart; }
    // Runs up to the next yield; returns the pause in µs to wait before stepping again.
    long step();
    // How many of the coming steps change nothing on the screen while MarqueeStop stays as it
    // is: the aquarium moves fifteen steps to the pixel. Each of them pauses kScrollPause. A
    // driver may sleep through them and run them all at once before the step after them.
    int quietStepsAhead() const;
    // The click on Picture3.
    void click();
    // The next step only moves the strip within the pixel it stands on (a fifteenth of a pixel
    // per step): nothing on screen changes, so a timer may take it together with its pause.
    bool nextStepUnseen() const;

    int pictureLeft() const { return m_left; }  // twips
    int cycleCount() const { return m_cycleCount; }
    int facesAfter() const { return m_facesAfter; }

private:
    // The points a step can stop at or pass through, named after the procedure they belong to.
    enum class At {
        MovPicStart,
        MovPicShowStrip,
        MovPicLoop,
        ScrollStripStep,
        ScrollStripAfterYield,
        ScrollStripEnd,
        MovPicTricycle,
        CycleBearStart,
        CycleBearPicture,
        CycleBearAfterYield,
        BearFacesPicture,
        BearFacesAfterYield,
        CycleBearEndOfCycle,
    };

    int flag() const { return m_scene.marqueeStop(); }
    void moveTo(int twips);
    // How far a pass moves the strip: its width in twips less the frame's.
    int travel() const;
    static int DrawFacesAfter();

    ViewportScene& m_scene;
    At m_at = At::MovPicStart;
    int m_left = kFirstLeft;
    int m_scrollSteps = 0;  // N of the current pass
    int m_scrolled = 0;
    int m_picture = 0;  // index into the cycle or the faces
    int m_cycleCount = 0;
    int m_facesAfter = 0;
};

}  // namespace klunk

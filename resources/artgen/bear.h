#pragma once
// The teddy bear every picture is built from: a head modelled as a sphere, so one drawing routine serves the
// profile on the tricycle, the turn towards the viewer and the front-facing portraits.

#include "common.h"

namespace klunk::art {

struct BearLook {
    QColor fur{164, 106, 58};
    QColor furShade{104, 62, 30};
    QColor furLight{214, 160, 100};
    QColor muzzle{240, 212, 168};
    QColor innerEar{236, 178, 150};
    QColor pads{238, 196, 160};
    QColor nose{44, 26, 22};
    QColor eye{26, 16, 12};
    QColor tongue{236, 96, 120};
    double texture = 1.0;  // strength of the fur strokes; 0 for flat cartoon bears
    double eyeSize = 1.0;
    double eyeSpread = 1.0;
};

struct HeadPose {
    double yaw = 0;          // 0 faces the viewer, +pi/2 faces to the right
    double pitch = 0.22;     // how far we look down on the head
    double roll = 0;         // tilt of the head in degrees, clockwise
    double smile = 1;        // 0 straight mouth, 1 a happy curve
    double tongue = 0;       // 0 none, 1 all the way out
    bool happyEyes = false;  // closed, laughing eyes
    bool winkRight = false;  // the eye on the viewer's right closed
    bool blush = true;
    bool cap = false;
    QColor capColour{214, 30, 36};
};

// Head of unit radius `radius` centred at `centre`. `seed` varies the fur strokes.
void drawBearHead(QPainter& p, QPointF centre, double radius, const BearLook& look, const HeadPose& pose,
                  std::uint64_t seed);

// Short fur strokes inside `clip`, in the painter's current units; `size` is the stroke length.
void drawFur(QPainter& p, const QPainterPath& clip, const QColor& base, double size, double strength,
             std::uint64_t seed);

// A bow tie seen from the front; `squash` < 1 narrows it for a turned body.
void drawBowTie(QPainter& p, QPointF centre, double width, const QColor& colour, double squash = 1.0);

// A sitting teddy seen from the front: legs forward with paw pads, arms at the sides, head on top.
struct SittingPose {
    double leftArm = 0;  // degrees the arm on the viewer's left swings out (0 hangs, 130 waves, < 0 hugs the tummy)
    double rightArm = 0;
    bool bowTie = false;
    QColor bowTieColour{210, 28, 40};
    bool showFeet = true;
};
void drawSittingBear(QPainter& p, QPointF headCentre, double headRadius, const BearLook& look, const HeadPose& head,
                     const SittingPose& body, std::uint64_t seed);

// A paw pad seen from below: one big pad and three toe beans.
void drawPawPad(QPainter& p, QPointF centre, double size, const QColor& pad, double angleDeg = 0);

}  // namespace klunk::art

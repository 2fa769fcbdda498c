#pragma once
// The slideshow's arithmetic: where the viewer stands for a picture of a given shape, and which name of the slide
// list comes next.

namespace klunk {

// The viewer window's place on the screen, in pixels.
struct ViewerPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Fits a picture of picW × picH to a screen of screenW × screenH by its proportions q = picW / picH. A picture as
// high as wide or higher (q <= 1) gets the full screen height and is centred across; a wider one gets the full
// screen width and is centred up and down. The test is against 1, not against the screen's own shape, so a
// picture a little wider than high comes out taller than the screen, overhanging it equally at top and bottom.
ViewerPlace FitSlide(int picW, int picH, int screenW, int screenH);

// One tick of the show. `slideIndex` is the position in the slide list of the next slide to show, `count` the
// number of names in the list.
struct SlideStep {
    bool any = false;        // false: the list is empty, nothing to show
    int position = 0;        // the name to load
    bool wrapped = false;    // past the end: back to the first name, named without its folder
    int nextSlideIndex = 0;  // what slideIndex becomes
};
SlideStep PlanNextSlide(int slideIndex, int count);

}  // namespace klunk

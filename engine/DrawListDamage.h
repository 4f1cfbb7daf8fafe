// Which pixels of the output a frame must draw again: the difference between this frame's draw
// list and the one drawn before it, worked out once beside the list, so that every backend (the
// software canvas, SDL's renderer, the page) only clips to it and presents it. Nothing here knows
// how a backend draws; the game and the engine never learn what was redrawn.
//
// A command is matched with the last list's by the object that drew it and its place among that
// object's commands. A command that is new or gone, whose look changed (picture, place, transform,
// colour, text, font, outline, fill) or whose place in painter's order changed marks its old and its
// new bounds. The bounds are boxes in output pixels that hold everything the command can touch: a
// picture's turned rectangle (or of the part of it that shows anything: setPictureMeasure) with its
// outline ring and a filtering margin; a label's from the size
// of the raster its backend draws it from (setTextMeasure: the engine does not lay text out), or
// without one from its em size and the number of its letters, with room for every line it can wrap
// into and for glyphs that reach past their line.
//
// Order: where two commands swap places in painter's order the pixels they share change. The
// matched commands keep their relative order along the longest increasing run of their old
// indices; each command off that run counts as changed. So a pixel outside every damaged box is
// covered by the same commands, unchanged, in the same order as before: it cannot differ.
//
// The rectangles come back merged into at most kMaxRects, pairwise disjoint (a backend drawing
// them one after another must not blend a pixel twice), inside the output. Boxes that overlap are
// merged into the box around them, so each changed box lies whole in one rectangle; or, for a
// backend that draws every pixel the same however the output is cut (setCutAround), kept as their
// union cut into rectangles while there are few. A new output size,
// camera, clear colour or scene damages the whole output once; a frame that changed nothing has no
// rectangles. After the first update, a steady frame allocates nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/DrawList.h"
#include "engine/PictureMeasure.h"
#include "engine/TextMeasure.h"

namespace eng {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class DrawListDamage {
  public:
    static constexpr size_t kMaxRects = 8;  // at most 32 (reach() has a bit for each)

    // Compares `list`, drawn on an output of width × height pixels, with the list of the last call
    // and returns what must be drawn again (also in rects()).
    const std::vector<PixelRect>& update(const DrawList& list, int width, int height);

    const std::vector<PixelRect>& rects() const { return rects_; }
    bool nothing() const { return rects_.empty(); }
    // The last update damaged the whole output.
    bool whole() const { return whole_; }
    long long pixels() const;
    // Whether command `index` of the last list can draw inside the damage; a backend skips the
    // others (they put no pixel there).
    bool touches(size_t index) const { return reach(index) != 0; }
    // Which of rects() command `index` of the last list can draw inside: bit k for rects()[k].
    uint32_t reach(size_t index) const;

    // The next update damages the whole output: what was drawn is lost (a new surface, an exposed
    // window, a picture that became ready after it was drawn without it).
    void invalidate() { invalid_ = true; }
    // Every update damages the whole output: every frame is drawn whole, as before damage was kept.
    void setWholeEveryFrame(bool on) { wholeEveryFrame_ = on; }
    bool wholeEveryFrame() const { return wholeEveryFrame_; }
    // Boxes that cross are damaged as their union, cut into rectangles, not as the box around them
    // (fewer pixels; a box may then be cut across rectangles). Off: each box in one rectangle.
    void setCutAround(bool on) { cutAround_ = on; }
    // Labels are measured by the backend that draws them (null: their boxes are estimated from
    // their letters). It must lay text out as that backend draws it; it is asked every update.
    void setTextMeasure(TextMeasure* measure) { measure_ = measure; }
    // Pictures' boxes are the part of them that shows anything, as their backend knows it (null:
    // their whole rectangles). Asked every update.
    void setPictureMeasure(PictureMeasure* pictures) { pictures_ = pictures; }

    // For tests of the backends' comparisons: the damage of the command at this index of each new
    // list (its old and its new bounds) is left out; -1 leaves nothing out.
    void leaveOutCommandForTest(int index) { leftOut_ = index; }

    // The box a command can touch on an output seen through `list`'s camera (empty: it draws
    // nothing). Exposed so tests can hold drawn pixels against it.
    static PixelRect bounds(const DrawList& list, const DrawCommand& cmd, int width, int height,
                            TextMeasure* measure = nullptr, PictureMeasure* pictures = nullptr);

  private:
    struct Seen {
        const Object* object = nullptr;
        uint32_t ordinal = 0;  // its place among the commands of its object
        PixelRect box;
        uint64_t text = 0;  // hashes of the label's text and font (their buffers change in place)
        uint64_t font = 0;
        DrawCommand look;
    };
    struct Frame {
        Rect viewport;
        Vec2 cameraCenter;
        float cameraHalfHeight = 0;
        Color clearColor;
        uint64_t scene = 0;
        int width = -1, height = -1;
        friend bool operator==(const Frame&, const Frame&) = default;
    };

    static bool sameLook(const Seen& a, const Seen& b);
    void indexPrevious();
    int findPrevious(const Object* object, uint32_t ordinal) const;
    void markOrder();
    void add(PixelRect r, int depth = 0);
    void absorb(PixelRect r);
    void cap();
    void setWhole();

    Frame frame_;
    bool invalid_ = true;
    bool wholeEveryFrame_ = false;
    bool cutAround_ = false;
    bool whole_ = false;
    int leftOut_ = -1;
    TextMeasure* measure_ = nullptr;
    PictureMeasure* pictures_ = nullptr;
    std::vector<Seen> previous_, current_;
    std::vector<int32_t> table_;                    // open addressing: previous_ indices by (object, ordinal)
    std::vector<int32_t> matched_;                  // per current command: its previous index, or -1
    std::vector<uint8_t> claimed_;                  // per previous command: matched already
    std::vector<uint8_t> inOrder_;                  // per current command: on the longest increasing run
    std::vector<int32_t> tails_, tailAt_, before_;  // the longest run's search
    std::vector<PixelRect> rects_;
};

}  // namespace eng

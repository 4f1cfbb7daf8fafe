// Draws an eng::DrawList with an SDL_Renderer. The window uses it with its own renderer and the
// screenshot writer with a software renderer on a surface, so both show the same picture.
//
// World to pixels: the camera viewport (fractions of the output, y from the bottom) is a pixel
// rectangle; the camera's half height maps to half of its pixel height, so the reference canvas
// fills the viewport; outside it the output stays black. Art is rasterised at the size it rests at
// (SVG through SDL_image) and kept in a texture cache, text labels likewise; an animation draws
// those textures scaled with smooth filtering and never rasterises anew.
#pragma once
#include <SDL2/SDL.h>
#include "engine/ScreenView.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/DrawList.h"
#include "engine/DrawListDamage.h"
#include "platform/sdl/FontCatalog.h"
#include "platform/sdl/PictureMeasurer.h"
#include "platform/sdl/PictureWorkers.h"
#include "platform/sdl/SizedTextureCache.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/TextMeasurer.h"
#include "platform/sdl/TextRasterizer.h"

namespace sdlbackend {

class DrawListRenderer {
  public:
    // Reads a file of the assets folder (sprite art, fonts.txt); false when missing.
    using AssetReader = std::function<bool(const std::string& path, std::string& out)>;

    DrawListRenderer(SDL_Renderer* renderer, AssetReader reader);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // What a frame drew: nothing (nothing changed), the damage's rectangles, or the whole output.
    enum class Drawn { Nothing, Damage, Whole };
    // Draws `list` onto the renderer's target of `width` × `height` pixels (no present). With
    // `damage` (worked out for this list and size) only what changed: the software canvas draws
    // inside its rectangles, keeping the rest of its surface; SDL's renderer, whose target is not
    // kept from one present to the next, draws a frame with any damage whole. Nothing changed:
    // nothing is drawn. Without `damage`, or when the surface is not the last frame's, the whole list.
    Drawn draw(const eng::DrawList& list, int width, int height, const eng::DrawListDamage* damage = nullptr);
    // Measures labels as this renderer lays them out (for DrawListDamage::setTextMeasure); lives
    // as long as the renderer.
    eng::TextMeasure& textMeasure() { return *measurer_; }
    // Measures pictures by the rasters this renderer made of them (for
    // DrawListDamage::setPictureMeasure); lives as long as the renderer. A frame drawn from damage
    // whose picture made a raster showing more than was measured is drawn again whole.
    eng::PictureMeasure& pictureMeasure() { return *pictureMeasurer_; }
    // The software canvas draws the frames (into the surface it was given).
    bool drawsInSoftware() const { return canvas_ != nullptr; }

    // Pictures made ahead, on threads of their own while the frames go on (the window): the art
    // of what the scene holds but does not show yet (prepare), and after a resize each picture's
    // raster of the new size, its old one drawn scaled meanwhile. A frame takes in what is ready
    // and, where a picture on screen changed raster, is drawn whole. Off: each picture is made in
    // the frame that first needs it.
    void setPrepareAhead(bool on);
    // Once at each output size (when it has held for a few frames) and for each scene: a hidden
    // list is wanted.
    bool wantsHiddenPictures() const;
    // Asks for the pictures of `hidden` (Engine::buildHiddenDrawList) that this output lacks, at
    // the sizes they rest at.
    void prepare(const eng::DrawList& hidden);
    // Until every picture asked for ahead is made (the next frame takes them in).
    void finishPreparing();

    // For a software renderer: the surface it draws into (asked once a frame, as a window's
    // surface changes with its size). Frames are then drawn by SoftwareCanvas on `threads`
    // threads (0: as many as the machine has, up to eight) instead of through SDL's renderer,
    // and pictures are kept as pixels rather than textures. When the surface is not one it can
    // draw into, it goes back to the renderer for good (each picture is made again, once).
    using SurfaceSource = std::function<SDL_Surface*()>;
    void setSoftwareTarget(SurfaceSource target, int threads = 0);

    struct Stats {
        int sprites = 0;
        int texts = 0;
        int solids = 0;
        int scaled = 0;            // pictures drawn from a texture of another size (moving ones)
        int canvasOperations = 0;  // fills and copies drawn by the software canvas (0: by SDL)
        int canvasThreads = 0;
        long long canvasPixels = 0;    // target pixels its operations covered
        long long rasterisations = 0;  // since construction, sprites and texts
        long long spriteRasterisations = 0;
        long long spritePictures = 0;          // pictures with textures now
        long long spriteRerasterisations = 0;  // a picture with a texture rasterised at another size
        long long drawnPixels = 0;             // output pixels the frame drew (the damage's, or all)
    };
    Stats stats() const;

  private:
    using View = eng::ScreenView;
    // Where a sprite command lands: raster size, destination, shown uv part, flip, angle.
    struct SpritePlacement {
        RasterSize raster;  // the size it is shown at, in pixels
        RasterSize rest;    // the size it rests at (the engine's rest scale)
        SDL_FRect dst{};
        SDL_FPoint center{};  // the pivot, relative to dst
        float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
        int flip = 0;
        double angle = 0.0;
    };
    void clear(const eng::DrawList& list, int width, int height, const SDL_Rect& viewport, bool inside);
    bool placeSprite(const eng::DrawCommand& cmd, SpritePlacement& out) const;
    bool coversOpaque(const eng::DrawCommand& cmd, const SDL_Rect& area);
    void drawSprite(const eng::DrawCommand& cmd);
    void drawSolid(const eng::DrawCommand& cmd);
    void drawText(const eng::DrawCommand& cmd);
    const SizedTextureCache::Entry& spriteTexture(const eng::Sprite& sprite, const SpritePlacement& at,
                                                  bool silhouette);
    SDL_Surface* rasteriseSprite(const eng::Sprite& sprite, RasterSize size, bool silhouette);
    // Rasterises art bytes; touches nothing shared, so worker threads may call it.
    static SDL_Surface* rasteriseArt(const std::string& bytes, const std::string& file, RasterSize size,
                                     bool silhouette);
    static ContentKey spriteContent(const eng::Sprite& sprite, bool silhouette);
    // Every fill and copy of a frame goes through these: to the software canvas when it draws
    // the frame, else to SDL's renderer (clipped to `clip_`).
    void fillRect(const SDL_Rect& rect, SDL_Color color, bool blend);
    void copyPicture(const SizedTextureCache::Entry& e, const SDL_Rect* src, const SDL_FRect& dst,
                     double angle, const SDL_FPoint& center, int flip, SDL_Color mod, bool blend);
    void setClip(const SDL_Rect* clip);
    template <class Wanted>
    void drawCommands(const eng::DrawList& list, const SDL_Rect& clip, const Wanted& wanted);
    void finishFrame();
    template <class Wanted>
    void prefetch(const eng::DrawList& list, const Wanted& wanted);
    const std::string* spriteFile(const eng::Sprite& sprite);
    // A picture made ahead: queued unless it already is.
    void makeAhead(const eng::Sprite& sprite, RasterSize size, bool silhouette);
    // What was made ahead, into the cache.
    void takeAhead();

    SDL_Renderer* renderer_;
    AssetReader reader_;
    std::unique_ptr<FontCatalog> fonts_;
    std::unique_ptr<TextRasterizer> text_;
    std::unique_ptr<TextMeasurer> measurer_;
    SizedTextureCache spriteCache_;
    SizedTextureCache textCache_;
    std::unique_ptr<PictureMeasurer> pictureMeasurer_;
    std::unordered_map<std::string, std::string> files_;  // art file -> its bytes ("" when missing)
    struct Ahead {
        std::string file;
        RasterSize size;
        bool silhouette = false;
        int outputWidth = 0, outputHeight = 0;  // the output it is made for
    };
    std::unique_ptr<PictureWorkers> ahead_;          // after files_: its jobs read their bytes
    std::unordered_map<uint64_t, Ahead> aheadJobs_;  // queued or running, by tag
    std::vector<PictureWorkers::Done> aheadDone_;
    uint64_t nextAhead_ = 1;
    std::vector<uint64_t> droppedAhead_;
    int framesAtSize_ = 0;  // frames drawn at the current output size
    int preparedWidth_ = -1, preparedHeight_ = -1;
    uint64_t preparedScene_ = 0, lastScene_ = 0;
    SurfaceSource softwareTarget_;
    std::unique_ptr<SoftwareCanvas> canvas_;
    bool canvasFrame_ = false;  // this frame is drawn by the canvas
    bool redrawWhole_ = false;  // what the last frames drew is not all there: draw the next whole
    const SDL_Surface* lastTarget_ = nullptr;  // the canvas's surface and pixels of the last frame
    const void* lastPixels_ = nullptr;
    std::vector<SDL_Rect> areas_;
    SDL_Rect clip_{};
    View view_;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    Stats frameStats_;
};

}  // namespace sdlbackend

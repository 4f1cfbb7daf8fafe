/*
 * Draws a list once into a memory surface through SDL's software renderer and saves that surface
 * as a PNG. Each failure releases what was created so far and reports through the optional
 * `error`.
 */
#include "platform/sdl/Screenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/sdl/AssetFolder.h"
#include "platform/sdl/DrawListRenderer.h"

namespace sdlshot {

bool WriteScreenshotPng(const eng::DrawList& list, eng::Resources& resources, const std::string& assetsDir,
                        int width, int height, const std::string& path, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    // At the upper limit the surface takes 16384 × 16384 × 4 bytes, which is 1 GiB.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return fail("screenshot size " + std::to_string(width) + "x" + std::to_string(height) +
                    " is not usable");
    // The software renderer draws into this surface; it needs no video subsystem.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) return fail(std::string("cannot create the screenshot surface: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    if (!renderer) {
        SDL_FreeSurface(target);
        return fail(std::string("cannot create the software renderer: ") + SDL_GetError());
    }
    {
        // The inner scope ends the drawer before the renderer is destroyed, because its textures
        // belong to that renderer.
        sdlbackend::AssetFolder folder(assetsDir);
        sdlbackend::DrawListRenderer::AssetReader reader;
        if (!assetsDir.empty()) {
            // The folder is captured by value, so the reader carries its own copy.
            reader = [folder](const std::string& p, std::string& out) { return folder.read(p, out); };
        } else {
            reader = [&resources](const std::string& p, std::string& out) {
                return resources.readAsset(p, out);
            };
        }
        sdlbackend::DrawListRenderer drawer(renderer, std::move(reader));
        drawer.setSoftwareTarget([target] { return target; });
        drawer.draw(list, width, height);
        // SDL may batch drawing commands; flushing makes the pixels reach `target` before it is
        // saved.
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    // The surface is separate from the renderer and outlives it, so it can still be read here and
    // is freed afterwards.
    const bool saved = IMG_SavePNG(target, path.c_str()) == 0;
    SDL_FreeSurface(target);
    if (!saved) return fail("cannot write " + path + ": " + IMG_GetError());
    return true;
}

}  // namespace sdlshot

// The shop as the game draws it, read from a screenshot of the real binary: the equipped badge's
// lettering keeps clear of its plate's rim at the full 1080 px width.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <fstream>

#include <gtest/gtest.h>

#include "BinaryRun.h"

namespace {

TEST(ShopScreenshot, TheEquippedLetteringKeepsClearOfItsPlatesRim) {
    const auto dir = BinaryTempDir("equipped");
    std::ofstream(dir / "s.txt") << "tap @menu_shop\nwait 600\n";
    const std::string shot = (dir / "shot.png").string();
    const BinaryResult r = RunBinary("--headless --save-dir '" + (dir / "save").string() + "' --script '" +
                                     (dir / "s.txt").string() + "' --screenshot '" + shot + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(png);
    ASSERT_EQ(argb->w, 1080);
    // The badge (397 × 100 at its native size) stands at world (0, -255): pixels x 342..738,
    // y 1290..1390. Its white lettering stays 45 px inside the plate's ends; the check mark beside
    // it reaches a few pixels over the left end.
    auto white = [&](int x, int y) {
        Uint8 cr, cg, cb, ca;
        SDL_GetRGBA(static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x], argb->format, &cr, &cg,
                    &cb, &ca);
        return cr > 250 && cg > 250 && cb > 250;
    };
    int inMargins = 0, inMiddle = 0;
    for (int y = 1296; y < 1384; ++y) {
        for (int x = 342 + 12; x < 342 + 45; ++x) inMargins += white(x, y) ? 1 : 0;
        for (int x = 738 - 45; x < 738; ++x) inMargins += white(x, y) ? 1 : 0;
        for (int x = 342 + 45; x < 738 - 45; ++x) inMiddle += white(x, y) ? 1 : 0;
    }
    SDL_FreeSurface(argb);
    std::filesystem::remove_all(dir);
    EXPECT_GT(inMiddle, 500);  // the lettering is there
    EXPECT_EQ(inMargins, 0);
}

}  // namespace

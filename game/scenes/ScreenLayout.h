// Where things stand on the game screen: the 1080 x 2170 reference canvas, origin at its centre,
// y up, in world units. The behaviours carry fixed points of their own (the shelf grid, the
// automatic-play and hint targets, the arrows, the reward fly-ins); the positions here are chosen
// so that each of those points lands on the thing it names:
//   board at the origin, shelf container 196 above it -> slot i at (grid x, grid y + 196);
//   delivery area (350, 590) in shelf space   -> world (350, 786), in front of the customers' door;
//   waste bin (-378, -730) in shelf space     -> world (-378, -534), the bin's upper half;
//   bin hint end (-378, -900) in shelf space  -> world (-378, -704), the bin's lower half;
//   brew arrow (0, -580) in world space, on the brew button;
//   fly-in start (355, 810) on the customer, coin target (-200, 755) on the coin icon.
// The shop's buy button belongs on the shop page at kShopArrow. The scene tests check these
// landings against the built objects.
#pragma once
#include "engine/Math.h"
#include "engine/ReferenceCanvas.h"

namespace ScreenLayout {

inline constexpr float kWidth = eng::kReferenceCanvas.x;
inline constexpr float kHeight = eng::kReferenceCanvas.y;
inline constexpr float kTop = kHeight * 0.5f;

// Fixed points of the behaviours, as they give them.
inline constexpr eng::Vec2 kDeliveryInShelf{350.0f, 590.0f};
inline constexpr eng::Vec2 kBinInShelf{-378.0f, -730.0f};
inline constexpr eng::Vec2 kBinHintInShelf{-378.0f, -900.0f};
inline constexpr eng::Vec2 kBrewArrow{0.0f, -580.0f};
inline constexpr eng::Vec2 kShopArrow{0.0f, -530.0f};
inline constexpr eng::Vec2 kFlyInStart{355.0f, 810.0f};
inline constexpr eng::Vec2 kCoinTarget{-200.0f, 755.0f};

// The board and its shelf.
inline constexpr eng::Vec2 kBoard{0.0f, 0.0f};
inline constexpr eng::Vec2 kShelf{0.0f, 196.0f};    // goInven, relative to the board
inline constexpr eng::Vec2 kCabinet{2.5f, 205.0f};  // the potion cabinet: its boards carry the rows
inline constexpr eng::Vec2 kCabinetSize{750.0f, 900.0f};

// Upper band, on the counter (its top at about y 625): the witch behind her cauldron on the left,
// the customers' door on the right, the coins in between.
inline constexpr eng::Vec2 kWitch{-440.0f, 640.0f};  // skeleton origin, between the feet
inline constexpr float kWitchScale = 0.6f;
inline constexpr eng::Vec2 kPot{-362.0f, 616.0f};  // in front of her, the spoon in the brew
inline constexpr float kPotScale = 0.6f;
inline constexpr eng::Vec2 kCoinIcon = kCoinTarget;
inline constexpr eng::Vec2 kCoinPill{-30.0f, 755.0f};  // the coin icon sits on its left end
inline constexpr eng::Vec2 kCoinPillSize{440.0f, 100.0f};
// The automatic-play time, under the bunting; its right end stays clear of the letter opening
// above the door (from x 105).
inline constexpr eng::Vec2 kBufPill{-70.0f, 950.0f};
inline constexpr eng::Vec2 kBufPillSize{300.0f, 84.0f};
inline constexpr eng::Vec2 kDelivery{350.0f, 786.0f};
inline constexpr eng::Vec2 kDeliverySize{250.0f, 280.0f};
inline constexpr eng::Vec2 kLetter{180.0f, 740.0f};
inline constexpr eng::Vec2 kReturn{475.0f, 1020.0f};
inline constexpr eng::Vec2 kReturnSize{100.0f, 100.0f};

// Lower band: the brew button on the rug, the waste bin on its left; then the menu and the banner.
inline constexpr eng::Vec2 kBrew{0.0f, -560.0f};
inline constexpr eng::Vec2 kBrewSize{400.0f, 190.0f};
inline constexpr eng::Vec2 kBinOrigin{-378.0f, -735.0f};  // skeleton origin, the floor line
inline constexpr eng::Vec2 kBinArea{-378.0f, -610.0f};    // the bin's trigger, world centre
inline constexpr eng::Vec2 kBinAreaSize{200.0f, 250.0f};
inline constexpr eng::Vec2 kMenuBar{0.0f, -835.0f};
inline constexpr eng::Vec2 kMenuBarSize{1080.0f, 200.0f};
inline constexpr float kMenuY = -845.0f;
inline constexpr float kMenuX[3] = {-360.0f, 0.0f, 360.0f};
inline constexpr eng::Vec2 kMenuButtonSize{240.0f, 168.0f};
inline constexpr float kBannerTop = -935.0f;  // the advert banner's band, below the menu

// Pages cover the workshop between the coins and the menu; the menu stays above them.
inline constexpr eng::Vec2 kPage{0.0f, -40.0f};
inline constexpr eng::Vec2 kPageSize{1000.0f, 1400.0f};
inline constexpr eng::Vec2 kPageClose{440.0f, 640.0f};  // relative to the page
inline constexpr float kBookFirstRow = 455.0f;          // relative to the page
inline constexpr float kBookRowStep = 205.0f;
inline constexpr eng::Vec2 kBookCardSize{920.0f, 196.0f};

// The message popup, over the shelf's upper rows.
inline constexpr eng::Vec2 kPopup{0.0f, 330.0f};
inline constexpr eng::Vec2 kPopupSize{700.0f, 150.0f};

}  // namespace ScreenLayout

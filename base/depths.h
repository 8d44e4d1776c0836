// Drawing depths, in one place. Lower depths are drawn later, on top; equal depths draw in creation order.
#pragma once

namespace vk::depth {

inline constexpr double kBoardFrame = 100;  // grey surround of the board
inline constexpr double kMenuArtwork = 60;  // the menu's picture, behind its buttons
inline constexpr double kEyeBlink = 59;     // the eyelid drawn over the artwork's eye
inline constexpr double kMenuButton = 40;
// The promotion fan's buttons slide out from under its toggle.
inline constexpr double kPromotionFan = 39;
inline constexpr double kPromotionToggle = 38;
inline constexpr double kBoard = 90;      // grid tiles and tint
inline constexpr double kFrameCell = 80;  // tinted cells around the board
inline constexpr double kPit = 70;
inline constexpr double kTrail = 20;
inline constexpr double kMarker = 10;
inline constexpr double kLemonkaMarker = 9;  // one layer in front of ordinary markers
inline constexpr double kTarget = 5;
inline constexpr double kBomb = 0;
inline constexpr double kSweptTrail = -2;  // trail pieces the victory sweep passes over
inline constexpr double kHero = -5;
inline constexpr double kBlast = -10;
inline constexpr double kLemonkaBlast = -11;  // one layer in front of plain pieces
inline constexpr double kBombInFront = -15;
inline constexpr double kTutorialHand = -16;   // over the board and its blasts
inline constexpr double kTutorialPanel = -18;  // the step's words and the mission panel
inline constexpr double kVictoryTrail = -19;
inline constexpr double kBombParticles = -20;
inline constexpr double kPauseBar = -21;
inline constexpr double kController = -22;  // HUD
// Score pop-ups over the board; banners and the rank notification over the HUD; the stunt notifier over
// the pause bar and the victory bar; a flying ruby over everything on its way, under its own sparkles.
inline constexpr double kScorePopup = -18;
inline constexpr double kNotification = -23;
inline constexpr double kStuntNotifier = -23;
inline constexpr double kFlyingRuby = -49;
inline constexpr double kPauseButton = -23;
inline constexpr double kShopButton = -23;  // the cart, under the dimmer
inline constexpr double kDimmer = -24;
inline constexpr double kDimmerAuthors = -38;
inline constexpr double kPopup = -30;
inline constexpr double kShopPicture = -31;  // the shop's skin picture, on its panel
inline constexpr double kShopArrow = -31.5;  // the arrows, in front of a picture sliding out from them
inline constexpr double kPopupButton = -32;
inline constexpr double kAuthorsPanel = -40;  // in front of the dimmer while it is at kDimmerAuthors
inline constexpr double kAuthorsButton = -42;
inline constexpr double kShareNote = -60;
// The game's own achievements and leaderboards panels: in front of any popup they open over (the
// results screen), pushing the dimmer to kDimmerAuthors as the authors panel does; the name entry over
// them; the banner of an unlocked achievement over everything but the covers.
inline constexpr double kServicesPanel = -40;
inline constexpr double kServicesButton = -42;
inline constexpr double kNameEntryDimmer = -43;
inline constexpr double kNameEntry = -44;
inline constexpr double kNameKey = -46;
inline constexpr double kAchievementBanner = -65;
// The controls card over whatever opened it, in front of the dimmer while it is at kDimmerAuthors.
inline constexpr double kControlsCard = -44;
inline constexpr double kControlsButton = -46;
inline constexpr double kRubyParticles = -50;
inline constexpr double kDefeatParticles = -50;  // and -51, -52 for the other two systems
inline constexpr double kDefeatClock = -45;      // the time-out clock, under the defeat burst
inline constexpr double kCover = -100;           // white covers, above everything else
inline constexpr double kSaveWarning = -110;     // the notice that progress cannot be saved

// The victory: its flying and sweeping hero over its trail, its bar under the pause menu's dimmer, its
// banner over the board and the bars, and the fireworks over the banner. The banner draws copies of the
// bars to slide behind; what sits on the bars (the HUD, the rank notification) stays over them.
inline constexpr double kVictoryPiece = -21;
inline constexpr double kVictoryBar = -23;
inline constexpr double kVictoryBanner = -21.5;
inline constexpr double kVictoryFireworks = -33;

}  // namespace vk::depth

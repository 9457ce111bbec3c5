// Fixed numbers of the game world: draw order, the play area's bounds, the diver's keys.
#pragma once
#include <cstdint>

namespace kv {

// Draw order by Z (higher on top; of equal Z the sprite made later lies beneath).
constexpr int kZBackground = 0;
constexpr int kZPaint = 70;
constexpr int kZTreeBubble = 75;
constexpr int kZCell = 100;
constexpr int kZRing = 110;
constexpr int kZPrize = 300;
constexpr int kZFish = 490;
constexpr int kZPlayer = 500;
constexpr int kZStar = 570;
constexpr int kZBreathBubble = 610;

// Level format limits: 41 x 41 cells, 11 fish records of 10 way-points each.
constexpr int kMaxCellIndex = 40;
constexpr int kMaxFish = 11;
constexpr int kMaxPoints = 10;
constexpr int kRecordSize = 128;
// The fastest a fish may swim, in pixels a tick either way; the shipped fish swim 1.4 at
// most. Within it a fish's position (a float) stays finite: swimming towards a way-point it
// keeps within one speed of the point, and swimming away (a negative speed) it stops once a
// step is below half the float's spacing, about 2^24 speeds out.
constexpr double kMaxFishSpeed = 1e6;

// Where the diver may go: its sprite's top-left stays strictly inside these.
constexpr double kPlayLeft = -10;
constexpr double kPlayRight = 710;
constexpr double kPlayTop = -10;
constexpr double kPlayBottom = 440;
// The cells' push guard reaches further down than the diver's own moves.
constexpr double kPushBottom = 500;
// Bricks push vertically only while the diver's top is below this line.
constexpr double kBrickVerticalLine = 430;

// The diver's timings, in ticks.
constexpr int kBreathPeriod = 100;
constexpr int kBlinkPeriod = 200;
constexpr int kBlinkFlip = 15;
constexpr int kGasReload = 300;
constexpr int kIdleJump = 400;
constexpr int kDeadTop = -100;
constexpr int kGasBubbles = 11;
constexpr int kBreathBubbles = 11;

// The heart icon's place on the status panel.
constexpr double kHeartX = 672;
constexpr double kHeartY = 575;

// Virtual-key codes of the diver: three per direction, two for gas.
constexpr uint8_t kKeysLeft[3] = {0x25, 0x41, 0x61};
constexpr uint8_t kKeysRight[3] = {0x27, 0x44, 0x64};
constexpr uint8_t kKeysUp[3] = {0x26, 0x57, 0x77};
constexpr uint8_t kKeysDown[3] = {0x28, 0x53, 0x73};
constexpr uint8_t kKeysGas[2] = {0x67, 0x47};

// Points for one bonus, and the number of extra stars in its burst (N + 1 are made).
constexpr int kBonusScore = 30;
constexpr int kStarBurst = 30;
constexpr int kStarLife = 90;
constexpr int kStarFadeAt = 30;

}  // namespace kv

#pragma once
// The scene's angles in radians. Pi is taken as 3.14159 everywhere, and each turn keeps the
// precision its users have always computed with (a double, or a float literal): ring angles,
// hit tests and pictures depend on these exact numbers, so none is derived from a finer pi.
namespace lumora::turns {

inline constexpr double kFullTurn = 6.28318;
inline constexpr double kEighthTurn = kFullTurn / 8;  // 0.7853975: a double-row ring's slot
// A sixth of a turn rounded to the digits a single-precision ring works with (1.0471966)...
inline constexpr double kSixthTurn = 1.0471966;
// ...and in full double precision (1.0471966666666666), the dock's slot step.
inline constexpr double kDockSlotStep = kFullTurn / 6;
// Where the opened node stands, facing the viewer (three quarters of kFullTurn, written out).
inline constexpr double kThreeQuarterTurn = 4.712385;

// The same turns as single-precision values.
inline constexpr float kQuarterTurnF = float(kFullTurn / 4);  // 1.570795f
inline constexpr float kEighthTurnF = float(kEighthTurn);
inline constexpr float kSixthTurnF = float(kSixthTurn);
inline constexpr float kThreeQuarterTurnF = float(kThreeQuarterTurn);

// The values the scene was tuned with.
static_assert(kEighthTurn == 0.7853975 && kDockSlotStep == 1.0471966666666666);
static_assert(kQuarterTurnF == 1.570795f && kEighthTurnF == 0.7853975f);
static_assert(kSixthTurnF == 1.0471966f && kThreeQuarterTurnF == 4.712385f);

}  // namespace lumora::turns

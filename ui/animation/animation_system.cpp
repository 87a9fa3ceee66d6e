/*
 * Folds a running time into a clip's length, repeating or back and forth, and gives 0 when either
 * input is unusable.
 */
#include "ui/animation/animation_system.h"

#include <algorithm>
#include <cmath>

double RepeatTime(double t, double length) {
  if (!(length > 0) || !std::isfinite(length) || !std::isfinite(t)) return 0;
  // Floor also folds negative times forwards: t -0.5 with length 2 gives 1.5.
  return std::clamp(t - std::floor(t / length) * length, 0.0, length);
}

double PingPongTime(double t, double length) {
  if (!(length > 0) || !std::isfinite(length) || !std::isfinite(t)) return 0;
  // With length 2, t 3 repeats within 4 as 3, and 2 - |3 - 2| gives 1, on the way back.
  return length - std::fabs(RepeatTime(t, length * 2) - length);
}

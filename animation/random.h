#pragma once
// The program's one random-number generator. Reseeded with the seconds since midnight at
// start-up and by the animations; the same seed always gives the same numbers.

namespace klunk {

void Randomize(double seed);
// Uniform in [0, 1); never 1.
double Rnd();

}  // namespace klunk

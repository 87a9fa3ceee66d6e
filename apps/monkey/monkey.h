#pragma once

// A monkey for the screens: the client in its window under SDL's offscreen
// driver, logged in against the offline backend, fed a seeded stream of
// random taps, drags, held keys, wheel turns, typed text and waits as SDL
// events, for a fixed number of game frames. The same seed plays the same
// run. It stops at the first fault it sees: an error-level log line it was
// not told to expect, a screen it could not leave for a minute of game time,
// a step or start-up that threw. A crash or a sanitizer report ends the
// process; the seed and frame are printed as it dies.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace trelk::monkey {

struct MonkeyOptions {
  uint64_t seed = 1;
  // Game frames (1/60 s each) before the window closes.
  int64_t frames = 100000;
  std::string resourcesDir;
  // Where the offline player is kept; a fresh folder each run keeps a seed
  // repeatable. Empty: a temporary folder, removed afterwards.
  std::string dataDir;
  // Game frames played per drawn frame (and per look of the monkey).
  int framesPerDraw = 4;
  // The window's size in pixels: small draws fast.
  int width = 480;
  int height = 270;
  // Game time on one screen with nothing that leaves it, before that is a fault.
  double stuckSeconds = 60;
  // Error-level log lines that are part of the game (regular expressions,
  // searched in the line).
  std::vector<std::string> expectedErrors;
  // Plays the new player's tutorials instead of skipping them.
  bool tutorial = false;
  // Prints every action and each screen change.
  bool trace = false;
  // Prints what the screens show (the client's own lines).
  bool verbose = false;
};

// Error lines the game writes in the normal course of a random session.
const std::vector<std::string>& DefaultExpectedErrors();

// Reads the command line; throws std::invalid_argument for a bad argument.
MonkeyOptions ParseMonkeyArguments(const std::vector<std::string>& args,
                                   std::string defaultResourcesDir, bool& help);
void PrintMonkeyHelp(std::ostream& out);

// 0 when the run saw no fault, 1 when it found one (described on `err`).
int RunMonkey(const MonkeyOptions& options, std::ostream& out, std::ostream& err);

}  // namespace trelk::monkey

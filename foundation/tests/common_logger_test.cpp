/*
 * Checks the static MWLogger facade together with the sinks it forwards to, from the joined
 * message text to the final console, file or engine line. Recording classes stand at the ends: one
 * keeps the calls a sink receives, one keeps the finished lines of the line base, and a fake
 * engine log echoes each write to its listeners. The facade's state is shared by the whole
 * process, so the fixture resets it around each test. A manual clock makes the time prefix exact
 * wherever a sink is built by hand.
 */
#include "foundation/common/logger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/common/long_position.h"

#include <unistd.h>

namespace common {
namespace {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// Records every call as one text: the operation, channel, code and message.
class RecordingSink : public Loggable {
 public:
  void Init() override { calls.push_back("Init"); }
  void Destroy() override { calls.push_back("Destroy"); }
  void Log(LogParts p) override { Add("Log", p); }
  void Debug(LogParts p) override { Add("Debug", p); }
  void Info(LogParts p) override { Add("Info", p); }
  void Warn(LogParts p) override { Add("Warn", p); }
  // The code becomes part of the operation text, so a call with code 42 and message "e" is kept as
  // "Error 42|e".
  void Error(int32_t code, LogParts p) override { Add("Error " + std::to_string(code), p); }
  void LogCh(std::string_view ch, LogParts p) override { Add("LogCh " + std::string(ch), p); }
  void DebugCh(std::string_view ch, LogParts p) override { Add("DebugCh " + std::string(ch), p); }
  void InfoCh(std::string_view ch, LogParts p) override { Add("InfoCh " + std::string(ch), p); }
  void WarnCh(std::string_view ch, LogParts p) override { Add("WarnCh " + std::string(ch), p); }
  void ErrorCh(std::string_view ch, int32_t code, LogParts p) override {
    Add("ErrorCh " + std::string(ch) + " " + std::to_string(code), p);
  }

  std::vector<std::string> calls;

 private:
  // Parts are joined at once with the facade's own GetStringOf, so expected texts follow its blank
  // and null rules.
  void Add(const std::string& op, LogParts p) { calls.push_back(op + "|" + MWLogger::GetStringOf(p)); }
};

// An engine log that reports every write to its listeners at once, as the
// engine does.
class FakeEngineLog : public IEngineLog {
 public:
  void WriteInfo(std::string_view m) override { Write("info", m, EngineLogType::Log); }
  void WriteWarning(std::string_view m) override { Write("warning", m, EngineLogType::Warning); }
  void WriteError(std::string_view m) override { Write("error", m, EngineLogType::Error); }
  void AddLogMessageListener(IEngineLogListener* l) override { listeners.push_back(l); }
  void RemoveLogMessageListener(IEngineLogListener* l) override {
    // Drops every entry equal to the pointer and does nothing when it is not registered.
    listeners.erase(std::remove(listeners.begin(), listeners.end(), l), listeners.end());
  }

  void Raise(std::string_view text, std::string_view stack, EngineLogType type) {
    // Iterates over a copy because a listener may add or remove listeners during its callback,
    // which would invalidate iterators into the live list.
    const auto copy = listeners;
    for (auto* l : copy) l->OnEngineLog(text, stack, type);
  }

  std::vector<std::string> written;
  std::vector<IEngineLogListener*> listeners;

 private:
  void Write(const char* level, std::string_view m, EngineLogType type) {
    // The write is stored before the listeners hear of it, so anything they write in response
    // comes after it in the list.
    written.push_back(std::string(level) + "|" + std::string(m));
    if (written.size() > 50) return;  // a runaway loop fails the test, not the run
    Raise(m, "", type);
  }
};

// Gives each test a facade in its default state, a fake engine and a clock with a fixed time.
class CommonLoggerTest : public ::testing::Test {
 protected:
  void SetUp() override { MWLogger::ResetForTesting(); }
  void TearDown() override { MWLogger::ResetForTesting(); }

  FakeEngineLog engine;  // outlives TearDown, which unhooks it
  // 09:05:07 local time.
  ManualDeviceClock clock_{DateTime::FromCivil(2024, 3, 1, 8, 5, 7), 3600 * 1000};
};

TEST_F(CommonLoggerTest, DefaultConsoleSinkWritesStdoutAndStderr) {
  // After a reset no Init has happened, yet a console sink is in place, so messages logged this
  // early still appear.
  EXPECT_FALSE(MWLogger::Initialised());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  MWLogger::Log("a", 5);
  MWLogger::Error(7, "x");
  const std::string out = ::testing::internal::GetCapturedStdout();
  const std::string err = ::testing::internal::GetCapturedStderr();
  // The default sink does not use the fixture's clock, so only the shape of the time can be
  // matched. The hour may have one digit.
  EXPECT_THAT(out, MatchesRegex("[0-9]?[0-9]:[0-9][0-9]:[0-9][0-9] a 5\n"));
  EXPECT_THAT(err, MatchesRegex("[0-9]?[0-9]:[0-9][0-9]:[0-9][0-9] x\n"));
}

TEST_F(CommonLoggerTest, ConsoleLineFormatAndStreams) {
  std::ostringstream out;
  std::ostringstream err;
  ConsoleLogger console(out, err, clock_);
  const LogPart ax[] = {"a", 5};
  const LogPart x[] = {"x"};
  console.Log(ax);
  console.Debug(x);
  console.Info(x);
  // Three spellings of one channel must all print as "NET:" with a tab, ahead of the time.
  console.LogCh("net", x);
  console.DebugCh("Net", x);
  console.InfoCh("nEt", x);
  EXPECT_EQ(out.str(),
            "9:05:07 a 5\n9:05:07 x\n9:05:07 x\n"
            "NET:\t9:05:07 x\nNET:\t9:05:07 x\nNET:\t9:05:07 x\n");
  EXPECT_EQ(err.str(), "");

  // Empties the text gathered so far, so that the later check proves warnings and errors add
  // nothing to the normal stream.
  out.str("");
  console.Warn(x);
  // The error code is not printed: the line has the same form as the warning before it.
  console.Error(7, x);
  console.WarnCh("net", x);
  console.ErrorCh("net", 7, x);
  console.FatalCh("ui", 9, x);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "9:05:07 x\n9:05:07 x\nNET:\t9:05:07 x\nNET:\t9:05:07 x\nUI:\t9:05:07 x\n");
}

TEST_F(CommonLoggerTest, TimeFieldHasNoLeadingZeroOnTheHourOnly) {
  struct Case {
    int h, m, s;
    const char* text;
  };
  const Case cases[] = {{0, 0, 0, "0:00:00 "}, {9, 5, 7, "9:05:07 "}, {23, 59, 59, "23:59:59 "},
                        {12, 10, 9, "12:10:09 "}};
  for (const auto& c : cases) {
    // With no parts and a null channel only the time and its trailing blank remain, which isolates
    // the time format.
    const LogParts none;
    EXPECT_EQ(FormatConsoleLine(DateTime::FromCivil(2020, 1, 1, c.h, c.m, c.s), nullptr, none),
              c.text);
  }
}

TEST_F(CommonLoggerTest, GetStringOfJoinsPartsWithBlanks) {
  EXPECT_EQ(MWLogger::GetStringOf({}), "");
  const LogPart oneNull[] = {nullptr};
  EXPECT_EQ(MWLogger::GetStringOf(oneNull), "");
  // A null part counts as empty text but keeps its separator, hence two blanks between "a" and
  // "b".
  const LogPart withNull[] = {"a", nullptr, "b"};
  EXPECT_EQ(MWLogger::GetStringOf(withNull), "a  b");
  // Covers the kinds of value a part can hold. The null char pointer at the end adds just its
  // separator, so the expected text ends with a blank.
  const LogPart mixed[] = {"p", LongPosition(3, -4), 1.5, true, 'c', int64_t{-9},
                           static_cast<const char*>(nullptr)};
  EXPECT_EQ(MWLogger::GetStringOf(mixed), "p 3,-4 1.5 True c -9 ");
}

TEST_F(CommonLoggerTest, ForwardsEveryOperationInSinkOrder) {
  auto first = std::make_shared<RecordingSink>();
  auto second = std::make_shared<RecordingSink>();
  // Init reaches the sinks straight away, which is why "Init" heads both recordings.
  MWLogger::Init({first, second});
  EXPECT_TRUE(MWLogger::Initialised());
  MWLogger::Log("l");
  MWLogger::Debug("d");
  MWLogger::Info("i", 2);
  MWLogger::Warn("w");
  MWLogger::Error(42, "e");
  MWLogger::LogCh("c", "l");
  MWLogger::DebugCh("c", "d");
  MWLogger::InfoCh("c", "i");
  MWLogger::WarnCh("c", "w");
  MWLogger::ErrorCh("c", 43, "e");
  const std::vector<std::string> expected = {
      "Init",        "Log|l",        "Debug|d",     "Info|i 2",    "Warn|w",       "Error 42|e",
      "LogCh c|l",   "DebugCh c|d",  "InfoCh c|i",  "WarnCh c|w",  "ErrorCh c 43|e"};
  EXPECT_EQ(first->calls, expected);
  EXPECT_EQ(second->calls, expected);
}

TEST_F(CommonLoggerTest, InitNullKeepsSinksAndDestroySilencesEverything) {
  // A null list neither replaces the console sink nor counts as initialising the facade.
  MWLogger::Init(nullptr);
  EXPECT_FALSE(MWLogger::Initialised());
  ASSERT_EQ(MWLogger::Loggers()->size(), 1u);
  EXPECT_NE(dynamic_cast<ConsoleLogger*>(MWLogger::Loggers()->front().get()), nullptr);

  auto sink = std::make_shared<RecordingSink>();
  MWLogger::Init({sink});
  // Passes Destroy on to the sinks and then empties the list. Unlike a reset it brings back no
  // console sink, so later messages go nowhere and raise no error.
  MWLogger::Destroy();
  EXPECT_FALSE(MWLogger::Initialised());
  EXPECT_TRUE(MWLogger::Loggers()->empty());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  MWLogger::Log("x");
  MWLogger::Error(1, "x");
  MWLogger::WarnCh("c", "x");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // The test still holds the sink, so its record can show that nothing came after Destroy.
  EXPECT_THAT(sink->calls, ElementsAre("Init", "Destroy"));
}

TEST_F(CommonLoggerTest, ErrorHash) {
  // Without a text the code is the bare base value, which is also the lower bound of the other
  // codes.
  EXPECT_EQ(MWLogger::CreateErrorHash(std::nullopt), 900000000);
  for (const char* text : {"", "a", "0123456789", "short text"}) {
    const int32_t code = MWLogger::CreateErrorHash(text);
    EXPECT_GE(code, 900000000) << text;
    // Texts of up to ten characters change only the last five digits, so their codes stay below
    // 900100000.
    EXPECT_LT(code, 900100000) << text;
  }
  // From 11 characters the next three digits come from the first ten.
  const int32_t a = MWLogger::CreateErrorHash("0123456789 first");
  const int32_t b = MWLogger::CreateErrorHash("0123456789 second");
  // Dividing by 100000 drops the last five digits, which leaves the leading 9 and the three digits
  // taken from "0123456789". Texts that share their first ten characters therefore agree here.
  EXPECT_EQ(a / 100000, b / 100000);
  EXPECT_GE(a, 900000000);
  EXPECT_LE(a, 999999999);
  // The same text must give the same code on each call.
  EXPECT_EQ(a, MWLogger::CreateErrorHash("0123456789 first"));
}

TEST_F(CommonLoggerTest, DebugFileLoggerAppendsLines) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("trelk_log_" + std::to_string(::getpid()) + ".txt");
  // The logger appends, so a file left by an earlier run with the same process id would spoil the
  // exact comparison.
  std::filesystem::remove(path);
  DebugFileLogger file(path.string(), clock_);
  const LogPart x[] = {"x", 1};
  file.Info(x);
  file.ErrorCh("io", 3, x);
  {
    // Reads while the logger is still alive, so each line must be in the file by the time its call
    // returns. The block closes the stream before the file is removed.
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), "9:05:07 x 1\nIO:\t9:05:07 x 1\n");
  }
  std::filesystem::remove(path);

  // A path that cannot be opened passes the constructor; the failure comes as an exception from
  // the first write.
  DebugFileLogger broken("/nonexistent-dir/x/log.txt", clock_);
  EXPECT_THROW(broken.Log(x), std::runtime_error);
}

// Records what the line base hands on: level, channel (or "-") and text.
class LineRecorder : public LineLogger {
 public:
  std::vector<std::string> lines;

 protected:
  // A null pointer means the call had no channel, while an empty name still counts as one.
  // WarnCh("") is therefore kept as "3  a  3" and not as "3 - a  3".
  void WriteLine(LogLevel level, const std::string_view* channel, std::string_view text) override {
    lines.push_back(std::to_string(static_cast<int>(level)) + " " +
                    (channel ? std::string(*channel) : "-") + " " + std::string(text));
  }
};

TEST_F(CommonLoggerTest, LineLoggerGivesEachFormOneLineWithItsLevelAndChannel) {
  LineRecorder sink;
  // Calls go through the Loggable interface, as a caller holding any sink would make them, and
  // reach WriteLine by virtual dispatch.
  Loggable& asSink = sink;
  const LogPart parts[] = {"a", nullptr, 3};
  // A single null part joins to empty text, yet a line is still written: "4 c5 " with nothing
  // after the last blank.
  const LogPart none[1] = {nullptr};
  asSink.Log(parts);
  asSink.Debug(parts);
  asSink.Info(parts);
  asSink.Warn(parts);
  asSink.Error(42, parts);
  asSink.LogCh("c1", parts);
  asSink.DebugCh("c2", parts);
  asSink.InfoCh("c3", parts);
  asSink.WarnCh("", parts);
  asSink.ErrorCh("c5", 42, none);
  EXPECT_THAT(sink.lines, ElementsAre("0 - a  3", "1 - a  3", "2 - a  3", "3 - a  3", "4 - a  3",
                                      "0 c1 a  3", "1 c2 a  3", "2 c3 a  3", "3  a  3", "4 c5 "));
}

TEST_F(CommonLoggerTest, EngineConsoleLoggerWritesBareTextAtLevels) {
  EngineConsoleLogger sink(engine);
  const LogPart x[] = {"x", 2};
  sink.Log(x);
  sink.DebugCh("c", x);
  sink.Warn(x);
  sink.WarnCh("c", x);
  sink.Error(5, x);
  sink.ErrorCh("c", 5, x);
  // Log and Debug share the engine's info level. Time, channel and error code are left out.
  EXPECT_THAT(engine.written, ElementsAre("info|x 2", "info|x 2", "warning|x 2", "warning|x 2",
                                          "error|x 2", "error|x 2"));
}

TEST_F(CommonLoggerTest, EngineHookLogsThroughFacadeThenCallsBack) {
  auto sink = std::make_shared<RecordingSink>();
  MWLogger::Init({sink});
  std::vector<std::string> callbacks;
  auto callback = [&](std::string_view m, std::string_view s, EngineLogType t) {
    callbacks.push_back(std::string(m) + "|" + std::string(s) + "|" +
                        std::to_string(static_cast<int>(t)));
  };
  // The callback records message, stack and numeric type, so it shows the engine's own values
  // rather than the text built for the sinks.
  MWLogger::ListenForEngineLogs(engine, callback);
  MWLogger::ListenForEngineLogs(engine, callback);  // registered once however often
  ASSERT_EQ(engine.listeners.size(), 1u);

  engine.Raise("M", "S", EngineLogType::Exception);
  engine.Raise("W", "T", EngineLogType::Warning);
  engine.Raise("A", "U", EngineLogType::Assert);
  // An exception is logged as an error with code 1, a warning as a warning and an assert as info.
  // The message and the stack are joined by a line break.
  EXPECT_THAT(sink->calls, ElementsAre("Init", "Error 1|M\nS", "Warn|W\nT", "Info|A\nU"));
  EXPECT_THAT(callbacks, ElementsAre("M|S|4", "W|T|2", "A|U|1"));

  // Switches off only the path into the sinks: their count stays at four, while the callback still
  // receives the next message.
  MWLogger::SetEngineLogsToLogger(false);
  engine.Raise("E", "", EngineLogType::Error);
  EXPECT_EQ(sink->calls.size(), 4u);
  EXPECT_EQ(callbacks.back(), "E||0");

  MWLogger::StopListeningForEngineLogs();
  EXPECT_TRUE(engine.listeners.empty());
}

TEST_F(CommonLoggerTest, EngineHookAndEngineSinkDoNotFeedEachOther) {
  auto recorder = std::make_shared<RecordingSink>();
  // Sets up a possible loop: the facade writes to the engine sink, the engine reports that write
  // to the hook, and the hook would log it through the facade again.
  MWLogger::Init({std::make_shared<EngineConsoleLogger>(engine), recorder});
  int callbacks = 0;
  MWLogger::ListenForEngineLogs(engine, [&](std::string_view, std::string_view, EngineLogType) {
    ++callbacks;
  });

  // A facade message reaches the engine once and is not logged again.
  MWLogger::Info("hello");
  EXPECT_THAT(engine.written, ElementsAre("info|hello"));
  EXPECT_THAT(recorder->calls, ElementsAre("Init", "Info|hello"));

  // An engine message is logged once; its echo from the engine sink stops.
  engine.written.clear();
  engine.Raise("boom", "at x", EngineLogType::Error);
  // The sink receives message and stack already joined, so the engine gets them back as one text.
  // A second entry would mean the echo had been logged again.
  EXPECT_THAT(engine.written, ElementsAre("error|boom\nat x"));
  EXPECT_THAT(recorder->calls, ElementsAre("Init", "Info|hello", "Error 1|boom\nat x"));
  EXPECT_EQ(callbacks, 3);  // hello, boom, and boom's echo: every engine message
}

}  // namespace
}  // namespace common

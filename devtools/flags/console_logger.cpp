/*
 * Turns log calls into console entries, with Add as the common path: it writes the line, adds the
 * stack for errors, and may then open the console or set a toast. The static switches that allow
 * those two are shared by all loggers, and opening the console takes precedence over the toast.
 */
#include "devtools/flags/console_logger.h"

#include "platform/engine/engine_log.h"

using platform::services::ConsoleEntry;

InGameConsoleLogger::InGameConsoleLogger(platform::services::IInGameConsole& console,
                                         GameTimeFn gameTime, StackTraceFn stackTrace)
    : console_(&console), gameTime_(std::move(gameTime)), stackTrace_(std::move(stackTrace)) {}

void InGameConsoleLogger::Init() {
  // A console that already exists is left alone, so a second Init neither restarts nor hides it.
  if (console_->Exists()) return;
  console_->Start(true);
  SetupConsole(*console_);
}

void InGameConsoleLogger::SetupConsole(platform::services::IInGameConsole& console) {
  console.SetVisible(false);
  if (console.VisibilityChanged()) console.VisibilityChanged()();
  console.RegisterOpenOnPressPlugin();
}

void InGameConsoleLogger::Destroy() {
  if (!console_->Exists()) return;
  console_->ClearLog();
  console_->RemoveObject();
}

size_t InGameConsoleLogger::Add(Level level, std::optional<std::string_view> channel,
                                common::LogParts parts, int32_t /*errorCode*/,
                                std::string_view /*stackTrace*/) {
  std::optional<std::string> ch;
  if (channel) ch = std::string(*channel);
  const size_t entry = console_->AddEntry({level, ch, common::MWLogger::GetStringOf(parts), 0});
  if (level != Level::Error && level != Level::Fatal) return entry;
  console_->AddEntry({Level::Debug, ch, "Stack Trace:", 0});
  console_->AddEntry({Level::Debug, ch, stackTrace_ ? stackTrace_() : platform::engine::CaptureStackTrace(), 0});
  if (ShowConsoleOnError && console_->Exists()) {
    // Used up by the first error, so a later one does not reopen a console that was closed since.
    ShowConsoleOnError = false;
    console_->SetVisible(true);
    if (console_->VisibilityChanged()) console_->VisibilityChanged()();
  } else if (ShowToastOnError && console_->Exists()) {
    if (!console_->HasToast()) {
      // Points at the error line, not at the stack lines after it. At game time 12.5 it expires at
      // 12.5 + 9 = 21.5.
      console_->SetToast(entry, (gameTime_ ? gameTime_() : 0.0) + kToastSeconds);
    }
  }
  return entry;
}

void DebugModeOnly::OnEnable() {
  if (!debugBuild_) Object().SetActive(false);
}

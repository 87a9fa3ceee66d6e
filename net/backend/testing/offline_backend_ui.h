#pragma once

// The backend's dialogs recorded rather than shown, for tests: each shown
// dialog is kept with its id and whether it is still open, and a test
// presses its buttons or dismisses it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/backend/backend_context.h"

// Records every dialog; bound where a test reads what the backend showed.
class OfflineBackendUi final : public IBackendUi {
 public:
  enum class Kind { Confirmation, Native };
  struct Shown {
    Kind kind = Kind::Confirmation;
    int32_t id = 0;
    DialogSpec spec;
    bool open = true;
  };

  bool HasRootUi() const override { return rootUi; }
  int32_t ShowConfirmation(DialogSpec spec) override;
  void ClosePopup(int32_t id) override;
  void CloseDialog(const std::string& dialogId) override { closedDialogs.push_back(dialogId); }
  void CloseAll() override;
  void ShowNativeDialog(DialogSpec spec) override;
  void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }
  void StartLoginContentLoading() override { ++contentLoadingStarted; }
  void FinishLoginContentLoading() override { ++contentLoadingFinished; }

  // The open dialogs, oldest first.
  std::vector<const Shown*> Open() const;
  const Shown* Last() const { return shown.empty() ? nullptr : &shown.back(); }
  // Presses a button of a shown dialog (closing it first), or dismisses it.
  void Press(int32_t id, size_t button);
  void Dismiss(int32_t id);

  bool rootUi = true;
  std::vector<Shown> shown;
  std::vector<std::string> closedDialogs;
  std::vector<std::string> openedUrls;
  int32_t closeAllCalls = 0;
  int32_t contentLoadingStarted = 0;
  int32_t contentLoadingFinished = 0;

 private:
  Shown* Find(int32_t id);
  int32_t nextId_ = 1;
};

/*
 * Turns the login's screen requests into short strings on one shared list, so a test can compare
 * their order across dialogs, battles and popups in a single check. Opening and closing the login
 * dialog also sets the flag that the login can query. The first hero popup keeps its callback
 * until a test calls it, and battles are kept whole as well, for checks that the text cannot
 * carry.
 */
#pragma once

// A recording stand-in of the login's screens: what the login asked for, in
// order. The client binds its real screens; tests read this one.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "net/login/login_context.h"

class OfflineLoginUi final : public ILoginUi {
 public:
  bool HasLoginDialog() override { return loginDialogOpen; }
  void UpdateLoadingLabel(const std::string& key) override { events.push_back("label " + key); }
  void ShowLoginDialog(bool developerBuild) override {
    loginDialogOpen = true;
    events.push_back(developerBuild ? "dev login dialog" : "login dialog");
  }
  void CloseLoginDialog() override {
    loginDialogOpen = false;
    events.push_back("close login dialog");
  }
  void ReturnToLoginDialog() override { events.push_back("back to login dialog"); }
  void ShowChooseFirstHeroPopup(std::function<void()> onClosed) override {
    events.push_back("first hero popup");
    firstHeroClosed = std::move(onClosed);
  }
  void ShowMainDialog() override { events.push_back("home"); }
  void StartUITutorial(trelk::model::tutorial::TutorialStage stage) override {
    // The stage is written as its number, as in "ui tutorial 21".
    events.push_back("ui tutorial " + std::to_string(static_cast<int32_t>(stage)));
  }
  void StartSinglePlayerBattle(const TutorialBattleStart& battle) override {
    // A missing id is written as "-".
    events.push_back("battle " + battle.mapLevelTemplateId.value_or("-") + " " +
                     battle.worldMapNodeId.value_or("-"));
    battles.push_back(battle);
  }
  void LinkWithGooglePlay() override { events.push_back("link google play"); }

  bool loginDialogOpen = true;
  std::vector<std::string> events;
  std::vector<TutorialBattleStart> battles;
  std::function<void()> firstHeroClosed;
};

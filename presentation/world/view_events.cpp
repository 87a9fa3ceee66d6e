// What each view event does to the views. The simulation's events carry
// plain data; each kind has one handler here, found by its type. Every
// handler tolerates views and objects that are gone: it then does nothing
// for them.
#include <random>

#include "battleclient/session/battle_recording.h"
#include "battleclient/session/replay_manager.h"
#include "battleclient/session/trelk_world_service.h"
#include "gameconfig/game_config.h"
#include "platform/world/transform.h"
#include "presentation/views/camera.h"
#include "presentation/views/effects.h"
#include "presentation/views/hero_view.h"
#include "presentation/views/item_views.h"
#include "presentation/views/tower_view.h"
#include "presentation/views/view_math.h"
#include "presentation/world/view_event_support.h"
#include "presentation/world/view_service.h"
#include "simulation/battle_model.h"
#include "simulation/hero_service.h"
#include "simulation/repository_factory.h"

namespace sim = trelk::simulation;

namespace {

using platform::engine::GameObject;
using platform::world::Transform;
using Heroes = sim::BattleHeroService;
using Context = ViewEventContext;

using view_events::HeroView;
using view_events::TowerView;
using view_events::Config;
using view_events::Hud;

// Every hero view of a chain.
template <class F>
void ForChain(Context& c, int32_t trelkId, F&& f) {
  Trelk3DView* chain = c.battleView->FindTrelk3DView(trelkId);
  if (!chain) return;
  // Views are held by weak reference, so one that was destroyed is passed over. The callback runs
  // while the chain's own container is being walked and must not add or remove entries.
  for (auto& [id, ref] : chain->hero3DView) {
    if (Hero3DView* v = ref.Get()) f(*v);
  }
}

std::string PickClip(Context& c, const std::vector<std::string>& clips) {
  return PickRandomClip(c.services->soundRandom, clips);
}

// Cuts at commas and semicolons, drops empty pieces and removes every space, even one inside a
// name: "a, b;;c d" gives "a", "b" and "cd".
std::vector<std::string> SplitClips(const std::string& options) {
  std::vector<std::string> out;
  std::string current;
  for (char ch : options) {
    if (ch == ',' || ch == ';') {
      if (!current.empty()) out.push_back(current);
      current.clear();
    } else if (ch != ' ') {
      current.push_back(ch);
    }
  }
  if (!current.empty()) out.push_back(current);
  return out;
}

// The event sits in a shared holder because a unique_ptr alone cannot be copied along with the
// task's arguments. The model is a bare pointer, so the life token must be tested after the wait
// and before the model is touched.
platform::engine::Task<> QueueLater(double seconds, sim::BattleModel* model,
                                    std::shared_ptr<std::unique_ptr<sim::ActionEvent>> next,
                                    std::weak_ptr<const void> battleLife) {
  co_await platform::engine::WaitSeconds(seconds);
  // The battle may have gone (or been replaced) meanwhile.
  if (battleLife.expired() || !model || !*next) co_return;
  model->actionEvents.EnqueueOwned(std::move(*next));
}

// Queues the follow-up at once, or after its delay on the task host.
void QueueNext(Context& c, std::unique_ptr<sim::ActionEvent> next, int32_t delayMs) {
  if (!next) return;
  // Anything under one millisecond goes straight into the model's queue and needs no task host.
  if (delayMs < 1) {
    c.battleModel->actionEvents.EnqueueOwned(std::move(next));
    return;
  }
  // The cast is there to reach the component's life token; the task itself is started through the
  // host interface. Without a task host the delayed event is dropped.
  auto* host = dynamic_cast<platform::engine::Component*>(c.services->taskHost);
  if (!c.services->taskHost) return;
  auto held = std::make_shared<std::unique_ptr<sim::ActionEvent>>(std::move(next));
  // The delay changes from milliseconds to seconds here: 250 becomes 0.25.
  c.services->taskHost->StartTask(QueueLater(delayMs / 1000.0, c.battleModel, held,
                                             host ? host->LifeToken() : std::weak_ptr<const void>()));
}

// ---------------------------------------------------------------- battle flow

void OnResync(const sim::ResyncViewEvent&, Context& c) {
  c.services->battleViewService->ResyncInLightweight(*c.battleModel, *c.battleView);
  // The attack buttons depend on the local player's chain, so they are refreshed only if that
  // chain exists and the session already has its battle HUD.
  const auto* trelk = c.battleModel->battle.progress->GetUniquePlayerTrelkByPlayerId(c.battleModel->localMappedPlayerId);
  if (trelk && c.battleSession && c.battleSession->GetBattleHud() && Hud(c)) Hud(c)->RefreshAttackButtons();
}

void OnCountDown(const sim::BattleCountDownEvent&, Context& c) {
  if (Hud(c)) Hud(c)->ShowBattleTimeUp();
}

void EndBattle(Context& c, int32_t tick) {
  if (!c.battleSession) return;
  // The view, service and HUD are taken out before the session is ended, so no later step reads
  // the context again. The session ends first, then the heroes go idle, then the respawn dialog is
  // turned off.
  BattleView* view = c.battleView;
  BattleViewService* service = c.services->battleViewService;
  IBattleViewHud* hud = Hud(c);
  c.battleSession->EndBattle(tick);
  service->IdleAllHeroes(*view);
  if (hud) hud->DisableRespawnDialog();
}

void ReviveLocalPlayerTrelk(sim::BattleModel& model, BattleRepositoryFactory& factory) {
  // The event is stamped with the current tick and the model's next sequence id. NextEventSeqId is
  // called once for each revive, so the event has a number of its own.
  const int32_t tick = model.GetCurrentTickNum();
  const int32_t seq = model.NextEventSeqId();
  sim::BattleEventPtr event =
      factory.battleEventFactory->ReviveTrelk(model.localMappedPlayerId, tick, TrelkWorldService::TicksPerBatch(model), seq);
  // The model reports it to the recorder once; it goes to no server.
  model.AddLocalBattleEvent(std::move(event));
}

void OnBattleEnd(const sim::BattleEndEvent& e, Context& c) {
  if (!c.battleSession) return;
  sim::BattleModel& model = *c.battleModel;
  const bool singlePlayerMap = model.mapTemplate && model.mapTemplate->isSinglePlayerMap;
  if (c.battleSession->IsSinglePlayerSession() && singlePlayerMap) {
    IBattleViewHud* hud = Hud(c);
    // An end event that arrives while the revive popup is open is ignored, so it neither opens a
    // second popup nor ends the battle under the player's choice.
    if (hud && hud->IsReviveShown()) return;
    BattleTimeMultiplier* clock = c.services->battleTimeMultiplier;
    if (clock) clock->Pause();
    trelk::model::TrelkTO* trelk = model.battle.progress->GetUniquePlayerTrelkByPlayerId(model.localMappedPlayerId);
    // Without a chain there is nothing to revive: the battle ends rather
    // than wait on a paused clock.
    if (trelk && !trelk->hero && hud) {
      BattleView* view = c.battleView;
      BattleViewService* service = c.services->battleViewService;
      BattleRepositoryFactory* factory = c.battleRepositoryFactory;
      sim::BattleModel* modelRef = &model;
      // The popup calls this after the handler has returned, so it captures plain pointers by
      // value and not the context reference. Updates and the clock are switched on again before
      // the heroes move and the revive event is added to the model.
      auto revive = [view, service, hud, clock, factory, modelRef] {
        view->shouldUpdate = true;
        if (clock) clock->Unpause();
        service->MoveAllHeroes(*view);
        hud->EnableRespawnDialog();
        ReviveLocalPlayerTrelk(*modelRef, *factory);
      };
      // The context is copied because the reference is no longer good when the player presses
      // cancel. The lambda is mutable since EndBattle takes its context by non-const reference.
      // The tick is that of the original end event, not of the moment of the click.
      Context copy = c;
      auto cancel = [copy, tick = e.tickAtEnd]() mutable { EndBattle(copy, tick); };
      // With no callback set, the tutorial counts as finished. During the tutorial the popup is
      // given no cancel action, so reviving is the one choice passed to it.
      const bool finished = !c.services->hasFinishedTutorial || c.services->hasFinishedTutorial();
      if (finished) {
        hud->ShowRevivePopup(revive, cancel);
      } else {
        hud->ShowTutorialRevivePopup(revive);
      }
      return;
    }
  }
  // A recording may hold a revive later than this tick. The replay then has to run on, because
  // ending it here would cut off the part played after the revive.
  if (auto* replay = dynamic_cast<BattleReplayManager*>(c.battleSession)) {
    const auto* recording = replay->GetBattleRecording();
    if (recording && RecordingHelper::AreThereReviveEventsAfterTick(recording->events, model.GetCurrentTickNum())) return;
  }
  EndBattle(c, e.tickAtEnd);
}

// ---------------------------------------------------------------- camera

void OnFollowTarget(const sim::FollowTargetEvent& e, Context& c) {
  auto& progress = *c.battleModel->battle.progress;
  // The value -1 stands for no target. A chain id takes precedence over an item id, and the
  // handler stops there even if the chain is dead or missing.
  if (e.trelkId != -1) {
    trelk::model::TrelkTO* trelk = progress.GetTrelk(e.trelkId);
    if (trelk && !trelk->IsDead()) c.battleView->UpdateSpectatingMappedPlayerId(trelk->mappedPlayerId);
    return;
  }
  if (e.itemId == -1) return;
  ItemView* item = c.services->battleViewService->GetItemView(e.itemId, *c.battleView);
  if (!item || !c.followTarget) return;
  // Cleared because the camera now follows an item and not a player. While it is -1,
  // GetSpectatingMappedPlayerId falls back to the local player outside a replay.
  c.battleView->spectatingMappedPlayerId = -1;
  c.followTarget->SetTarget(&Transform::Of(item->Object()));
  const int32_t move = e.moveTimeMs.value_or(0);
  const int32_t zoom = e.zoomTimeMs.value_or(0);
  // The target is set first, so this move leads to the new one. Times go from milliseconds to
  // seconds, 1500 to 1.5, and the speed is divided by 1000 too. With both times at zero or absent,
  // no timed move is asked for.
  if (move > 0 || zoom > 0) c.followTarget->MoveToTarget(move / 1000.0f, zoom / 1000.0f, e.minimumSpeed.value_or(0) / 1000.0f);
}

// ---------------------------------------------------------------- chains

void OnRespawnTrelk(const sim::RespawnTrelkEvent& e, Context& c) {
  // Respawns of other players leave the camera where it is.
  if (e.mappedPlayerId == c.battleModel->localMappedPlayerId) c.battleView->UpdateSpectatingMappedPlayerId(e.mappedPlayerId);
}

void OnDizzy(const sim::DizzyTrelkEvent& e, Context& c) {
  trelk::model::TrelkTO* trelk = BattleViewService::FindTrelk(*c.battleModel, e.trelkId);
  if (!trelk || !trelk->hero || !c.battleView->FindTrelk3DView(e.trelkId)) return;
  // Invisibility is read once from the chain's hero and applied to the whole chain. Showing
  // dizziness on an invisible chain would give away its place, so then just the local player's
  // views get it.
  const bool invisible = trelk->hero->IsInvisible();
  ForChain(c, e.trelkId, [&](Hero3DView& v) {
    if (!invisible || v.IsLocalPlayerView()) c.services->battleViewService->DizzyHero(*c.battleView, &v);
  });
}

void OnUnDizzy(const sim::UnDizzyTrelkEvent& e, Context& c) {
  // Asks neither the model nor invisibility, so the effect is also taken off views whose chain has
  // already left the model.
  ForChain(c, e.trelkId, [&](Hero3DView& v) { c.services->battleViewService->UnDizzyHero(*c.battleView, &v); });
}

void OnFreeze(const sim::FreezeTrelkEvent& e, Context& c) {
  ForChain(c, e.trelkId,
           [&](Hero3DView& v) { c.services->battleViewService->FreezeHero(*c.battleView, &v, e.freezeTimeMs); });
}

void OnUnfreeze(const sim::UnfreezeTrelkEvent& e, Context& c) {
  ForChain(c, e.trelkId,
           [&](Hero3DView& v) { c.services->battleViewService->UnfreezeHero(*c.battleView, &v, e.resumeMoving); });
}

void OnFreezeTower(const sim::FreezeTowerEvent& e, Context& c) {
  Tower3DView* view = TowerView(c, e.towerId);
  // Both the view and the tower in the model must still exist; a tower already removed from the
  // battle is not tinted or untinted.
  if (!view || !BattleViewService::FindHero(*c.battleModel, e.towerId)) return;
  if (e.freezing) {
    view->FreezeTint();
  } else {
    view->UnFreezeTint();
  }
}

void OnTowerSound(const sim::TowerSoundEffectPlayEvent& e, Context& c) {
  if (!BattleViewService::FindHero(*c.battleModel, e.heroId)) return;
  // The clip is drawn before the view is looked up, so the shared sound generator moves on even if
  // no tower view is there to play it.
  const std::string clip = PickClip(c, SplitClips(e.soundOptions));
  Tower3DView* view = TowerView(c, e.heroId);
  if (clip.empty() || !view) return;
  if (e.delayMs < 1) {
    view->PlaySound(clip);
  } else {
    view->PlaySoundWithDelay(clip, e.delayMs / 1000.0f);
  }
}

void OnTowerDestroyed(const sim::TowerDestroyedEvent& e, Context& c) {
  const trelk::model::HeroTO* tower = BattleViewService::FindHero(*c.battleModel, e.towerId);
  // A tower that is already gone from the model has no known owner, so its effect is spawned with
  // the relation None.
  const ViewPlayerRelation relation =
      tower ? ViewCreatingService::GetHeroRelation(c.battleModel->battle.progress->teams, *c.battleView,
                                                    tower->mappedPlayerId)
            : ViewPlayerRelation::None;
  // The effect takes its position from the view, so it must be spawned before RemoveTowerView
  // below. The view is removed even when no effect could be played.
  if (Tower3DView* view = TowerView(c, e.towerId); view && c.services->vfxService) {
    c.services->vfxService->SpawnTowerDestroyedEffect(Transform::Of(view->Object()).Position(), *c.battleView,
                                                      relation, {});
  }
  c.services->battleViewService->RemoveTowerView(*c.battleView, e.towerId);
}

void OnNewHero(const sim::NewHeroAddedEvent& e, Context& c) {
  sim::BattleModel& model = *c.battleModel;
  trelk::model::TrelkTO* trelk = model.battle.progress->GetTrelk(e.trelkId);
  trelk::model::HeroTO* hero = BattleViewService::FindHero(model, e.heroId);
  // The event may be played after the chain died or the hero was removed. Stopping here keeps such
  // a hero from getting a view, and keeps GetOrCreateTrelk3DView from making a chain view for it.
  if (!trelk || trelk->IsDead() || !hero) return;
  Trelk3DView& chain = c.battleView->GetOrCreateTrelk3DView(e.trelkId);
  // The event's creation position wins over the hero's own. The view is requested as not active;
  // the chain's current hero is switched on just below.
  Hero3DView* made = c.services->heroViewService->CreateAndAddHero3DView(
      model, chain, *hero, e.creationPosition.value_or(*hero->position), *c.battleView, false);
  // Matched by id: only the hero that the chain currently has as its own is shown and faded in
  // here. Other members are left as the creation made them.
  if (made && trelk->hero && trelk->hero->heroId == hero->heroId) {
    made->Object().SetActive(true);
    if (e.noCollisionMs > 0) made->PlayFadeInAnimation(e.noCollisionMs);
  }
  if (hero->mappedPlayerId == model.localMappedPlayerId && Hud(c)) Hud(c)->RefreshAttackButtons();
}

void OnTrelkKilled(const sim::OnTrelkKilledEvent& e, Context& c) {
  sim::BattleModel& model = *c.battleModel;
  // On a single player map the kill is shown in the HUD directly. Otherwise it is confirmed
  // through the battle's RPC service, if there is one.
  if (model.mapTemplate && model.mapTemplate->isSinglePlayerMap) {
    if (c.battleSession) {
      if (IBattleHudDialog* hud = c.battleSession->GetBattleHud()) hud->ShowKilledTrelk(e.killerMappedPlayerId, e.mappedPlayerId, e.tick);
    }
  } else if (c.battleSession) {
    if (BattleRpcService* rpc = c.battleSession->GetBattleRpcService()) {
      rpc->ConfirmTrelkKilled(e.tick, e.mappedPlayerId, e.trelkId, e.killerMappedPlayerId);
    }
  }
  if (Hud(c)) Hud(c)->RefreshAttackButtons();
  // The camera lets go only if the local player died and was the one being watched. A player who
  // is watching someone else keeps that target.
  if (e.mappedPlayerId == model.localMappedPlayerId && e.mappedPlayerId == c.battleView->spectatingMappedPlayerId &&
      c.followTarget) {
    c.followTarget->SetTarget(nullptr);
  }
}

void OnPowerUp(const sim::PowerUpTrelkEvent& e, Context& c) {
  trelk::model::TrelkTO* trelk = BattleViewService::FindTrelk(*c.battleModel, e.trelkId);
  if (!trelk || !trelk->hero) return;
  // Only the view of the chain's current hero is updated, with health and maximum both read from
  // the model.
  if (Hero3DView* v = c.services->battleViewService->GetHero3DViewById(*c.battleView, e.trelkId, trelk->hero->heroId)) {
    v->UpdateHealth(trelk->hero->hp, Heroes::GetHeroMaxHealth(trelk->hero.get()));
  }
}

void OnTransparency(const sim::TrelkTransparencyEvent& e, Context& c) {
  ForChain(c, e.trelkId, [&](Hero3DView& v) {
    // The flag given to Hide chooses between half transparent (true) and fully hidden (false), as
    // in the invisibility handler.
    switch (e.level) {
      case sim::TransparencyLevel::NotTransparent: v.Show(true); break;
      case sim::TransparencyLevel::SemiTransparent: v.Hide(true); break;
      case sim::TransparencyLevel::FullTransparent: v.Hide(false); break;
    }
  });
}

void OnMovement(const sim::TriggerTrelkMovementEvent& e, Context& c) {
  ForChain(c, e.trelkId, [&](Hero3DView& v) { v.SetMoving(e.moving); });
}

void OnBlink(const sim::PlayHeroBlinkingAnimationEvent& e, Context& c) {
  // Creates an empty chain view if there is none yet; the search in it then finds nothing and no
  // animation plays.
  Trelk3DView& chain = c.battleView->GetOrCreateTrelk3DView(e.trelkId);
  if (Hero3DView* v = chain.Find(e.heroId)) v->PlayBlinkAnimation(e.durationMs);
}

// ---------------------------------------------------------------- heroes

void OnAttack(const sim::HeroAttackEvent& e, Context& c) {
  Hero3DView* view = HeroView(c, e.heroId);
  if (!view) {
    if (Tower3DView* tower = TowerView(c, e.heroId)) tower->GetProjectileLocation();
    return;
  }
  const trelk::model::HeroTO* hero = BattleViewService::FindHero(*c.battleModel, e.heroId);
  // An invisible attacker is animated only for viewers on its own team. For others the handler
  // stops before the animation, the sound and the effect, each of which would reveal it.
  if (e.heroInvisible && hero && !c.IsSameTeamWithSpectatingMappedPlayer(hero->mappedPlayerId)) return;
  view->Attack();
  const auto* config = Config(c);
  if (config && e.spellTemplateId) {
    if (const auto* spell = config->GetSpellTemplate(*e.spellTemplateId)) view->PlaySound(PickClip(c, spell->audioClipNames));
  }
  const auto* heroTemplate = config && e.heroTemplateId ? c.battleRepositoryFactory->battleConfigHandler->HeroById(*e.heroTemplateId) : nullptr;
  // The effect needs a named effect in the template, a weapon on the model to attach to and an
  // effects service. The test for an empty name also guards the dereference of attackVFX below.
  if (heroTemplate && !heroTemplate->attackVFX.value_or("").empty() && view->HasWeaponRig() && c.services->vfxService) {
    Transform* weapon = view->GetWeapon();
    const bool follow = heroTemplate->attackVFXFollowTarget;
    // The effect may outlive the hero's view, so the callback holds a weak reference and leaves
    // the effect's angle alone once the view is gone.
    platform::engine::WeakRef<Hero3DView> attacker = view;
    auto face = [attacker](GameObject& effect) {
      if (Hero3DView* v = attacker.Get()) {
        Transform::Of(effect).SetLocalEulerAngles({0, 0, view_math::CounterClockwiseAngle(v->currentDirection)});
      }
    };
    GameObject* effect =
        c.services->vfxService->SpawnHeroAttackEffect(*weapon, *c.battleView, *heroTemplate->attackVFX, follow, face);
    // A following effect is turned through the callback handed to the service. One that does not
    // follow is also turned here, once, to the direction the attacker faces at the moment of the
    // spawn.
    if (effect && !follow) face(*effect);
  }
}

void OnCastSpell(const sim::HeroCastSpellEvent& e, Context& c) {
  trelk::model::TrelkTO* trelk = BattleViewService::FindTrelk(*c.battleModel, e.casterTrelkId);
  // The hero may have changed or lost its spell since the event was queued. Comparing the ids
  // keeps a late event from playing the cast of another spell.
  if (!trelk || !trelk->hero || trelk->hero->spellTemplateId != e.spellTemplateId) return;
  Hero3DView* view = c.services->battleViewService->GetHero3DViewById(*c.battleView, trelk->trelkId, trelk->hero->heroId);
  if (!view) return;
  view->CastSpell();
  if (const auto* config = Config(c); config && e.spellTemplateId) {
    if (const auto* spell = config->GetSpellTemplate(*e.spellTemplateId)) view->PlaySound(PickClip(c, spell->audioClipNames));
  }
}

void OnEndSpell(const sim::HeroEndSpellEvent& e, Context& c) {
  // This event names a player and not a chain, so the chain is found through its owner. The spell
  // id must still match, or the end of an old spell would stop a newer one.
  trelk::model::TrelkTO* trelk = c.battleModel->battle.progress->GetUniquePlayerTrelkByPlayerId(e.mappedPlayerId);
  if (!trelk || !trelk->hero || trelk->hero->spellTemplateId != e.spellTemplateId) return;
  if (Hero3DView* v = c.services->battleViewService->GetHero3DViewById(*c.battleView, trelk->trelkId, trelk->hero->heroId)) {
    v->EndSpell();
  }
}

void OnHeal(const sim::HeroHealEvent& e, Context& c) {
  trelk::model::HeroTO* target = BattleViewService::FindHero(*c.battleModel, e.targetHeroId);
  if (!target) return;
  // The value -1 means that no hero did the healing. A healer plays its attack animation, and it
  // does so even if the target has no view.
  if (e.healerId != -1) {
    if (Hero3DView* healer = HeroView(c, e.healerId)) healer->Attack();
  }
  Hero3DView* view = HeroView(c, e.targetHeroId);
  if (!view) return;
  // The bar is set from the model's health, not by adding the healed points to what is shown, so
  // it cannot drift from the model. The points are passed on separately.
  view->UpdateHealth(target->hp, Heroes::GetHeroMaxHealth(target));
  view->ApplyHealing(e.healthPoints);
}

void OnDeath(const sim::HeroDeathEvent& e, Context& c) {
  sim::BattleModel& model = *c.battleModel;
  // The view is killed whoever the hero belonged to. The test below concerns the buttons alone:
  // the victim must be the local player's, and either its owner or its last attacker must be the
  // watched player.
  c.services->battleViewService->KillHero(model, *c.battleView, e.heroId, e.fromTrelkId, e.needDieVFX);
  const int32_t spectated = c.battleView->spectatingMappedPlayerId;
  if ((e.mappedPlayerId == spectated || e.lastAttackedFromMappedPlayerId == spectated) &&
      e.mappedPlayerId == model.localMappedPlayerId && Hud(c)) {
    Hud(c)->RefreshAttackButtons();
  }
}

void OnInvisibility(const sim::HeroInvisibilityEvent& e, Context& c) {
  trelk::model::HeroTO* hero = BattleViewService::FindHero(*c.battleModel, e.heroId);
  // The view is not looked up when the hero is missing, so a non-null view below also proves that
  // the hero exists.
  Hero3DView* view = hero ? HeroView(c, e.heroId) : nullptr;
  if (!view) return;
  // Teammates of the watched player see an invisible hero as half transparent, while opponents do
  // not see it at all.
  const bool semi = c.IsSameTeamWithSpectatingMappedPlayer(hero->mappedPlayerId);
  if (e.isInvisible) {
    view->Hide(semi);
    return;
  }
  const trelk::model::TrelkTO* trelk = BattleViewService::FindTrelk(*c.battleModel, hero->belongsTOTrelkId);
  // Shield and dizziness may have started or ended while the hero was hidden, so their present
  // state is read from the model and handed over as it reappears.
  view->Show(semi, hero->HasShield(c.battleModel->GetCurrentTickNum()), trelk && trelk->isDizzy);
}

void OnShield(const sim::TriggerHeroShieldEvent& e, Context& c) {
  if (Hero3DView* v = HeroView(c, e.heroId)) v->TriggerShield(e.triggerShield);
}

void OnCoolDownBlink(const sim::HeroPlayCoolDownAnimaitonEvent& e, Context& c) {
  if (Hero3DView* v = HeroView(c, e.heroId)) v->PlayCoolDownAnimation();
}

void OnCoolDownStop(const sim::HeroStopCoolDownAnimaitonEvent& e, Context& c) {
  if (Hero3DView* v = HeroView(c, e.heroId)) v->StopCoolDownAnimation();
}

void OnHeroSound(const sim::HeroSoundEffectPlayEvent& e, Context& c) {
  if (!BattleViewService::FindHero(*c.battleModel, e.heroId)) return;
  const std::string clip = PickClip(c, SplitClips(e.soundOptions));
  Hero3DView* view = HeroView(c, e.heroId);
  if (clip.empty() || !view) return;
  if (e.delayMs < 1) {
    view->PlaySound(clip);
  } else {
    view->PlaySoundWithDelay(clip, e.delayMs / 1000.0f);
  }
}

void OnFacing(const sim::ChangeHero3DViewFacingEvent& e, Context& c) {
  if (Hero3DView* v = HeroView(c, e.heroId)) {
    // A hero already facing this way returns early, so its present hold on direction changes is
    // not restarted. A tower has no such test and gets both calls each time.
    if (v->currentDirection == e.direction) return;
    v->UpdateRotation(e.direction);
    v->SetNoDirectionChangeInTicks(e.noChangeInTicks);
    return;
  }
  if (Tower3DView* t = TowerView(c, e.heroId)) {
    t->FaceDirection(e.direction);
    t->SetNoDirectionChangeInTicks(e.noChangeInTicks);
  }
}

void OnDamage(const sim::DamageHeroesEvent& e, Context& c) {
  trelk::model::HeroTO* hero = BattleViewService::FindHero(*c.battleModel, e.heroId);
  // A shielded hero shows no damage at all: no bar change, no blinking and no camera shake.
  if (!hero || Heroes::IsHeroShielded(hero)) return;
  if (Hero3DView* v = HeroView(c, e.heroId)) {
    v->UpdateHealth(hero->hp, Heroes::GetHeroMaxHealth(hero));
    v->ApplyDamage(e.damage);
    v->ShowDamageBlinking(e.isPowerfulDamage);
    // Shake and flash are for strong hits on the local player's own heroes, whichever player is
    // being watched.
    if (e.isPowerfulDamage && v->IsLocalPlayerView()) {
      if (c.followTarget) c.followTarget->ShakeCamera(250);
      if (Hud(c) && c.battleSession && c.battleSession->GetBattleHud()) Hud(c)->ShowFlashingBG();
    }
    return;
  }
  // A tower has its health bar updated and nothing more; the damage amount is not passed to it.
  if (Tower3DView* t = TowerView(c, e.heroId)) t->UpdateHealth(hero->hp, Heroes::GetHeroMaxHealth(hero));
}

void OnEmotion(const sim::SpellEmotionEvent& e, Context& c) {
  // Compared with the field itself and not through the context's getter, so nothing is shown while
  // the field is -1 and the event names a real player.
  if (e.mappedPlayerId == c.battleView->spectatingMappedPlayerId && Hud(c)) {
    Hud(c)->ShowSpellEmotion(e.heroTemplateId.value_or(""), e.spellTemplateId.value_or(""));
  }
}

void OnDash(const sim::ShowOrHideDashEffect& e, Context& c) {
  if (Hero3DView* v = HeroView(c, e.heroId)) v->ShowOrHideDashEffect(e.show);
}

void OnSwapModel(const sim::SwapHeroViewModelEvent& e, Context& c) {
  // Handlers receive the event as const, but the follow-up is owned by it and must be moved out.
  // After that the event holds none, and playing it again would queue nothing, since QueueNext
  // ignores null.
  sim::SwapHeroViewModelEvent& event = const_cast<sim::SwapHeroViewModelEvent&>(e);
  if (Hero3DView* v = HeroView(c, e.heroId)) {
    ViewCreatingService& creating = *c.services->viewCreatingService;
    // The new model name serves as the path here and as the hero template id in the next call. If
    // the model cannot be made, the view keeps the one it has.
    if (GameObject* model = creating.CreateHero3DObject(e.newHeroModelName, e.scaleFactor)) {
      creating.AddHero3DObjectToHero3DView(c.battleModel->battle.progress->teams, *c.battleView, *v, *model,
                                           e.mappedPlayerId, e.newHeroModelName);
    }
    if (e.noCollisionMs > 0) v->PlayFadeInAnimation(e.noCollisionMs);
  }
  // Queued outside the view check, so the chain of events goes on even if the hero has no view.
  QueueNext(c, std::move(event.nextEvent), e.nextEventDelayMs);
}

}  // namespace

void AddHeroViewEvents(ViewEventHandlers& h) {
  // Each line ties an event type to its handler. Play looks up the event's exact type, so an event
  // missing from the tables is passed over silently, and a class derived from a listed one needs
  // its own line.
  AddViewEventHandler<sim::ResyncViewEvent, OnResync>(h);
  AddViewEventHandler<sim::BattleCountDownEvent, OnCountDown>(h);
  AddViewEventHandler<sim::BattleEndEvent, OnBattleEnd>(h);
  AddViewEventHandler<sim::FollowTargetEvent, OnFollowTarget>(h);
  AddViewEventHandler<sim::RespawnTrelkEvent, OnRespawnTrelk>(h);
  AddViewEventHandler<sim::DizzyTrelkEvent, OnDizzy>(h);
  AddViewEventHandler<sim::UnDizzyTrelkEvent, OnUnDizzy>(h);
  AddViewEventHandler<sim::FreezeTrelkEvent, OnFreeze>(h);
  AddViewEventHandler<sim::UnfreezeTrelkEvent, OnUnfreeze>(h);
  AddViewEventHandler<sim::FreezeTowerEvent, OnFreezeTower>(h);
  AddViewEventHandler<sim::TowerSoundEffectPlayEvent, OnTowerSound>(h);
  AddViewEventHandler<sim::TowerDestroyedEvent, OnTowerDestroyed>(h);
  AddViewEventHandler<sim::NewHeroAddedEvent, OnNewHero>(h);
  AddViewEventHandler<sim::OnTrelkKilledEvent, OnTrelkKilled>(h);
  AddViewEventHandler<sim::PowerUpTrelkEvent, OnPowerUp>(h);
  AddViewEventHandler<sim::TrelkTransparencyEvent, OnTransparency>(h);
  AddViewEventHandler<sim::TriggerTrelkMovementEvent, OnMovement>(h);
  AddViewEventHandler<sim::PlayHeroBlinkingAnimationEvent, OnBlink>(h);
  AddViewEventHandler<sim::HeroAttackEvent, OnAttack>(h);
  AddViewEventHandler<sim::HeroCastSpellEvent, OnCastSpell>(h);
  AddViewEventHandler<sim::HeroEndSpellEvent, OnEndSpell>(h);
  AddViewEventHandler<sim::HeroHealEvent, OnHeal>(h);
  AddViewEventHandler<sim::HeroDeathEvent, OnDeath>(h);
  AddViewEventHandler<sim::HeroInvisibilityEvent, OnInvisibility>(h);
  AddViewEventHandler<sim::TriggerHeroShieldEvent, OnShield>(h);
  AddViewEventHandler<sim::HeroPlayCoolDownAnimaitonEvent, OnCoolDownBlink>(h);
  AddViewEventHandler<sim::HeroStopCoolDownAnimaitonEvent, OnCoolDownStop>(h);
  AddViewEventHandler<sim::HeroSoundEffectPlayEvent, OnHeroSound>(h);
  AddViewEventHandler<sim::ChangeHero3DViewFacingEvent, OnFacing>(h);
  AddViewEventHandler<sim::DamageHeroesEvent, OnDamage>(h);
  AddViewEventHandler<sim::SpellEmotionEvent, OnEmotion>(h);
  AddViewEventHandler<sim::ShowOrHideDashEffect, OnDash>(h);
  AddViewEventHandler<sim::SwapHeroViewModelEvent, OnSwapModel>(h);
}

// ---------------------------------------------------------------- the presentation's own events

std::string PickRandomClip(std::minstd_rand& random, const std::vector<std::string>& clips) {
  if (clips.empty()) return {};
  if (clips.size() == 1) return clips.front();
  // The last clip of a longer list is left out of the draw.
  std::uniform_int_distribution<size_t> pick(0, clips.size() - 2);
  // Both ends of the range are included, so three clips draw index 0 or 1, and two clips give the
  // first one every time. Lists of none or one returned earlier, which keeps size() - 2 from
  // wrapping round.
  return clips[pick(random)];
}

void ShakeCameraEvent::DoView(ViewEventContext& c) {
  if (c.followTarget) c.followTarget->ShakeCamera(durationMS);
}

void NoCollisionHeroEvent::DoView(ViewEventContext& c) {
  Trelk3DView& chain = c.battleView->GetOrCreateTrelk3DView(trelkId);
  // A duration of zero or less starts no fade, but the chain view has been created by then if it
  // was missing.
  if (Hero3DView* v = chain.Find(heroId); v && durationMs > 0) v->PlayFadeInAnimation(durationMs);
}

void HeroCollideEvent::DoView(ViewEventContext& c) {
  // Both heroes go through the same path as an ordinary death, each with its death effect on. The
  // attacker is handled first.
  c.services->battleViewService->KillHero(*c.battleModel, *c.battleView, attackerId, attackerTrelkId, true);
  c.services->battleViewService->KillHero(*c.battleModel, *c.battleView, defenderId, defenderTrelkId, true);
}

void ChangeHero3DViewActiveStateEvent::ChangeState(ViewEventContext& c) {
  trelk::model::HeroTO* hero = BattleViewService::FindHero(*c.battleModel, heroId);
  if (!hero) return;
  const trelk::model::TrelkTO* trelk = BattleViewService::FindTrelk(*c.battleModel, hero->belongsTOTrelkId);
  // The chain's current hero is left alone; this event switches the other members of the chain on
  // or off.
  if (trelk && trelk->hero && trelk->hero->heroId == heroId) return;
  Hero3DView* view = HeroView(c, heroId);
  // A view already in the wanted state is skipped, so a repeated event gives no second blink and
  // no second effect.
  if (!view || view->Object().ActiveSelf() == active) return;
  view->Object().SetActive(active);
  view->ShowWhiteBlinking();
  // The effect is queued as an event of its own and not spawned here. It is queued for switching
  // off as well as for switching on.
  c.battleModel->actionEvents.Enqueue<sim::VFXPlayEvent>(std::string("HeroShowInEffect"), *hero->position, 1000,
                                                         heroId, false, false, false);
}

void ChangeHero3DViewActiveStateEvent::DoView(ViewEventContext& c) {
  if (delay <= 0) {
    ChangeState(c);
    return;
  }
  // Later, as an event of its own with no delay.
  auto later = std::make_unique<ChangeHero3DViewActiveStateEvent>(heroId, active, 0.0f);
  // The delay is in seconds and becomes whole milliseconds: 0.5 gives 500. The new event carries a
  // delay of zero, so it changes the state instead of queueing itself again. Hero and view are
  // looked up at that time, not now.
  QueueNext(c, std::move(later), static_cast<int32_t>(delay * 1000));
}

int32_t ViewEventContext::GetSpectatingMappedPlayerId() const {
  // A replay's own choice wins, even when it is -1. Otherwise the view's player is used, then the
  // local player, and -1 if there is no model either.
  if (auto* replay = dynamic_cast<BattleReplayManager*>(battleSession)) return replay->spectatingMappedPlayerId;
  if (battleView && battleView->spectatingMappedPlayerId != -1) return battleView->spectatingMappedPlayerId;
  return battleModel ? battleModel->localMappedPlayerId : -1;
}

bool ViewEventContext::IsSameTeamWithSpectatingMappedPlayer(int32_t mappedPlayerId) const {
  const int32_t spectated = GetSpectatingMappedPlayerId();
  // Settled before the teams are consulted, so a player counts as their own teammate even without
  // a battle model.
  if (mappedPlayerId == spectated) return true;
  return battleModel && sim::BattleModelHelper::ArePlayersOnSameTeam(battleModel->battle.progress->teams,
                                                                      mappedPlayerId, spectated);
}

void BattleViewService::Play(sim::ActionEvent& event, ViewEventContext& context) {
  // Events of the presentation carry their own DoView and need no table. They must be caught
  // first, since the tables below are for the simulation's plain data events.
  if (auto* own = dynamic_cast<ViewEvent*>(&event)) {
    own->DoView(context);
    return;
  }
  // The table is filled once, when the first event that is not a ViewEvent arrives, and is kept in
  // the service for later ones.
  if (handlers_.empty()) {
    AddHeroViewEvents(handlers_);
    AddEffectViewEvents(handlers_);
    AddProjectileViewEvents(handlers_);
    AddItemViewEvents(handlers_);
    AddTileViewEvents(handlers_);
    AddSpellViewEvents(handlers_);
    AddTutorialViewEvents(handlers_);
  }
  // The event is a reference to a polymorphic class, so typeid gives its real type and not
  // ActionEvent. A type without a handler is ignored.
  const auto it = handlers_.find(typeid(event));
  if (it != handlers_.end()) it->second(event, context);
}

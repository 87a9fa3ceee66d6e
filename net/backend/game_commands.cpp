/*
 * Fills request messages from constructor arguments and runs two exchanges that take several
 * requests. Most constructors move their arguments into the command's request and send nothing;
 * sending is left to a GameRpcService. BattleResultVerifier sends one and the same command again
 * after growing numbers of sends, while FriendsPager makes a new command for each page. Both are
 * kept alive by the handlers they put on their commands, so a caller may drop the pointer that
 * Start returns. Both hold the service by plain pointer, so it has to outlive the exchange.
 */
#include "net/backend/game_commands.h"

#include "net/backend/backend_rpc_service.h"

#include "net/rpc/gateway_codec.h"

// An absent result or histogram leaves that request field as it was constructed. The text
// arguments are moved across whether or not they hold a value.
VerifyBattleResultCommand::VerifyBattleResultCommand(OptText battleTicket,
                                                     std::optional<trelk::model::BattleResultTO> result,
                                                     std::optional<tproto::LagHistogramTO> histogram,
                                                     OptText mapLevelTemplateId) {
  request.battleTicket = std::move(battleTicket);
  if (result) request.result = std::move(*result);
  if (histogram) request.histogram = std::move(*histogram);
  request.mapLevelTemplateId = std::move(mapLevelTemplateId);
}

RecordBattleCommand::RecordBattleCommand(const trelk::model::BattleRecordingTO& recording) {
  // Serialised first, then compressed, so a reader has to decompress the bytes before parsing them
  // as a recording.
  request.recording = net::rpc::Compression::Compress(protobuf::MessageWriter::ToBytes(recording));
}

CreateBattleCommand::CreateBattleCommand(std::optional<trelk::model::BattleTO> battle) {
  if (battle) request.battle = std::move(*battle);
}

void CreateBattleCommand::Deliver(const tproto::RespCreateBattle& reply) {
  // Stored before OnResponded runs, so a handler that goes straight on to the battle finds the new
  // ticket in the ticket service. Without a context the ticket is not stored, but the handler
  // still hears of the reply.
  if (Context() != nullptr) Context()->GetTicketService().battleTicket = reply.battleTicket;
  if (OnResponded) OnResponded(reply);
}

BattleReadyCommand::BattleReadyCommand(OptText battleId, std::optional<tproto::BattlePingStatsTO> pingStats) {
  request.battleId = std::move(battleId);
  if (pingStats) request.pingStats = std::move(*pingStats);
}

VerifySinglePlayerBattleResultCommand::VerifySinglePlayerBattleResultCommand(
    std::optional<trelk::model::BattleResultTO> result, OptText gameConfigVersion, OptText mapLevelTemplateId,
    std::optional<trelk::model::BattleTO> initBattleTO) {
  if (result) request.result = std::move(*result);
  request.gameConfigVersion = std::move(gameConfigVersion);
  request.mapLevelTemplateId = std::move(mapLevelTemplateId);
  if (initBattleTO) request.initBattleTO = std::move(*initBattleTO);
}

PlayGatchaCommand::PlayGatchaCommand(OptText gatchaId, OptText bundleIapId, OptText rewardGachaNotificationId) {
  request.gatchaId = std::move(gatchaId);
  request.bundleIapId = std::move(bundleIapId);
  request.rewardGachaNotificationId = std::move(rewardGachaNotificationId);
}

ProcessInAppPurchaseCommand::ProcessInAppPurchaseCommand(std::optional<trelk::gameconfig::iap::IAPReceipt> receipt,
                                                         Currencies currenciesBefore, Currencies currenciesAfter,
                                                         std::optional<trelk::gameconfig::iap::IAPProduct> product,
                                                         OptText bundleProductId) {
  if (receipt) request.receipt = std::move(*receipt);
  request.currenciesBefore = std::move(currenciesBefore);
  request.currenciesAfter = std::move(currenciesAfter);
  if (product) request.product = std::move(*product);
  request.bundleProductId = std::move(bundleProductId);
}

ResetBattleModeCommand::ResetBattleModeCommand(OptText battleSlotId, Currencies currenciesBefore,
                                               Currencies currenciesAfter) {
  request.battleSlotId = std::move(battleSlotId);
  request.currenciesBefore = std::move(currenciesBefore);
  request.currenciesAfter = std::move(currenciesAfter);
}

AddCurrencyBoostCommand::AddCurrencyBoostCommand(OptText currencyBoostId, Currencies currenciesBefore,
                                                 Currencies currenciesAfter) {
  request.currencyBoostId = std::move(currencyBoostId);
  request.currenciesBefore = std::move(currenciesBefore);
  request.currenciesAfter = std::move(currenciesAfter);
}

BuyReviveCommand::BuyReviveCommand(int32_t premiumAmount, Currencies currenciesBefore, Currencies currenciesAfter) {
  request.premiumAmount = premiumAmount;
  request.currenciesBefore = std::move(currenciesBefore);
  request.currenciesAfter = std::move(currenciesAfter);
}

CreateAllianceCommand::CreateAllianceCommand(OptText name, OptText description, OptText location,
                                             trelk::game::model::AllianceType allianceType, OptText badgeId,
                                             int32_t requiredTrophies, Currencies currenciesBefore,
                                             Currencies currenciesAfter) {
  request.name = std::move(name);
  request.description = std::move(description);
  request.location = std::move(location);
  request.allianceType = allianceType;
  request.badgeId = std::move(badgeId);
  request.requiredTrophies = requiredTrophies;
  request.currenciesBefore = std::move(currenciesBefore);
  request.currenciesAfter = std::move(currenciesAfter);
}

UpdateAllianceCommand::UpdateAllianceCommand(OptText name, OptText description, OptText location,
                                             trelk::game::model::AllianceType allianceType, OptText badgeId,
                                             int32_t requiredTrophies) {
  request.name = std::move(name);
  request.description = std::move(description);
  request.location = std::move(location);
  request.allianceType = allianceType;
  request.badgeId = std::move(badgeId);
  request.requiredTrophies = requiredTrophies;
}

CreatePrivateRoomCommand::CreatePrivateRoomCommand(tproto::PrivateRoomType roomType, OptText worldMapNodeId,
                                                   OptText mapLevelId) {
  request.roomType = roomType;
  request.worldMapNodeId = std::move(worldMapNodeId);
  request.mapLevelId = std::move(mapLevelId);
}

// The command must not be null, and its OnResponded and OnFailed are replaced here. Command and
// verifier then own each other until Finish clears both handlers. If the service answers within
// ExecuteCmd, done may run before Start has returned.
std::shared_ptr<BattleResultVerifier> BattleResultVerifier::Start(GameRpcService& service,
                                                                  platform::engine::TaskHost& host,
                                                                  std::shared_ptr<VerifyBattleResultCommand> command,
                                                                  Done done, std::vector<double> backOffSeconds) {
  std::shared_ptr<BattleResultVerifier> v(new BattleResultVerifier());
  v->service_ = &service;
  v->host_ = &host;
  v->command_ = std::move(command);
  v->done_ = std::move(done);
  v->backOff_ = std::move(backOffSeconds);
  // The command holds the check while a reply is awaited; Finish lets go.
  v->command_->OnResponded = [v](const tproto::RespVerifyBattleResult& reply) { v->OnReply(reply); };
  // A failed request is not sent again, whatever waits are left: the check ends as Pending with a
  // default reply.
  v->command_->OnFailed = [v](const net::rpc::RpcResponse&) {
    v->Finish(tproto::RespVerifyBattleResult{}, BattleResultVerdict::Pending);
  };
  v->Send();
  return v;
}

void BattleResultVerifier::Send() {
  // Counted before the send, because a reply delivered inside ExecuteCmd reads sends_ to choose
  // its wait.
  ++sends_;
  // Passing false matters: BackendRpcService drops a discardable command while it is busy without
  // calling either handler, and the check would then never finish.
  service_->ExecuteCmd(command_, false);
}

platform::engine::Task<> BattleResultVerifier::SendAfter(double seconds) {
  // Held by the coroutine itself, so the object outlasts the wait even if the command lets go of
  // it meanwhile. That is also why finished_ is looked at again afterwards.
  const std::shared_ptr<BattleResultVerifier> self = shared_from_this();
  co_await platform::engine::WaitSeconds(seconds);
  if (!self->finished_) self->Send();
}

void BattleResultVerifier::OnReply(const tproto::RespVerifyBattleResult& reply) {
  if (finished_) return;
  if (reply.status == tproto::VerifyBattleResultStatus::OK) {
    Finish(reply, BattleResultVerdict::Verified);
    return;
  }
  // The first send uses no wait, so the index is one less than the sends. With waits of 1 and 3
  // seconds, the first unfinished reply has index 0 and waits 1, the second has index 1 and waits
  // 3, and the third has index 2 and ends as Pending: three sends in all. An empty list allows a
  // single send.
  const size_t waits = static_cast<size_t>(sends_ - 1);
  if (reply.status == tproto::VerifyBattleResultStatus::WaitingForFinalBattleSave && waits < backOff_.size()) {
    host_->StartTask(SendAfter(backOff_[waits]));
    return;
  }
  // Reached when the waits are used up and also for any other status; done gets the real reply and
  // can read the status from it.
  Finish(reply, BattleResultVerdict::Pending);
}

void BattleResultVerifier::Finish(const tproto::RespVerifyBattleResult& reply, BattleResultVerdict verdict) {
  if (finished_) return;
  finished_ = true;
  const Done done = std::move(done_);
  // Clearing the handlers below may release the last other owners, and this often runs from inside
  // one of them. Without this reference the object could be destroyed before Finish is through
  // with its members.
  const std::shared_ptr<BattleResultVerifier> keep = shared_from_this();
  command_->OnResponded = nullptr;
  command_->OnFailed = nullptr;
  if (done) done(reply, verdict);
}

std::shared_ptr<FriendsPager> FriendsPager::Start(GameRpcService& service, int32_t pageSize,
                                                  std::function<void(const Infos&)> onPage,
                                                  std::function<void(const Infos&)> onDone, int32_t startIndex,
                                                  int32_t maxFriends) {
  std::shared_ptr<FriendsPager> pager(new FriendsPager());
  pager->service_ = &service;
  pager->pageSize_ = pageSize;
  pager->next_ = startIndex;
  pager->maxFriends_ = maxFriends;
  pager->onPage_ = std::move(onPage);
  pager->onDone_ = std::move(onDone);
  // A size below one could never bring a friend, so onDone gets the empty list before Start
  // returns and nothing is sent.
  if (pageSize < 1) {
    if (pager->onDone_) pager->onDone_(pager->loaded_);
    return pager;
  }
  pager->Request();
  return pager;
}

void FriendsPager::Request() {
  // A backend that answers at once would otherwise nest a page in the last
  // one's reply for every page there is.
  if (requesting_) {
    again_ = true;
    return;
  }
  requesting_ = true;
  // The loop reads again_ after ExecuteCmd, when a reply given at once may already have released
  // the command and its hold on the pager.
  std::shared_ptr<FriendsPager> self = shared_from_this();
  do {
    // Cleared before each send, so only a Request made during that send repeats the loop. When the
    // reply comes later, the loop has ended, requesting_ is false, and OnPage starts a new one.
    again_ = false;
    auto command = std::make_shared<GetFriendsCommand>(next_, pageSize_);
    // The command holds the pager until its reply; the last one lets go.
    command->OnResponded = [self](const Infos& page) { self->OnPage(page); };
    // A failed page ends the listing as well: onDone_ gets the friends loaded so far, with no sign
    // of the failure.
    command->OnFailed = [self](const net::rpc::RpcResponse&) {
      if (self->onDone_) self->onDone_(self->loaded_);
    };
    service_->ExecuteCmd(std::move(command), false);
  } while (again_);
  requesting_ = false;
}

void FriendsPager::OnPage(const Infos& page) {
  // A friend already held is not held twice; a page that brings nobody new
  // ends the listing, as a backend repeating one page would never end it.
  size_t added = 0;
  for (const trelk::game::model::PlayerInfoTO& info : page) {
    // An entry without a playerId cannot be compared, so it is kept and counts as new.
    if (info.playerId && !held_.insert(*info.playerId).second) continue;
    loaded_.push_back(info);
    ++added;
  }
  // Advances by the whole page, duplicates included: after 50 entries of which 3 were already
  // held, the next request starts 50 further on although only 47 were added.
  next_ += static_cast<int32_t>(page.size());
  if (onPage_) onPage_(page);
  // A short page means the end of the list. maxFriends_ is checked only after a page is loaded and
  // cuts nothing off: with pages of 50 new friends and a maximum of 120, the third page is still
  // requested and onDone_ gets 150.
  if (static_cast<int32_t>(page.size()) == pageSize_ && added > 0 &&
      static_cast<int32_t>(loaded_.size()) < maxFriends_) {
    Request();
  } else if (onDone_) {
    onDone_(loaded_);
  }
}

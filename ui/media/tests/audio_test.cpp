/*
 * Tests the sound code from loading clips up to cross-fading music, mostly with a real device,
 * loader, pool and engine. The fixture writes short tones to a folder of its own, plays them on
 * scene sources and reads the outcome from the device's record of plays. Time moves when a test
 * steps the manual engine, so fades and clip ends can be checked at exact moments. MusicTest adds
 * a player profile, tweens and two music sources to the same base. Fakes stand in for dialogs,
 * popups, the random source and, in the pool's own test, the clip loader.
 */
#include "platform/audio/audio.h"
#include "platform/audio/builtin_clips.h"
#include "platform/resources/resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/common/random_helpers.h"
#include "platform/engine/main_loop.h"
#include "platform/tween/tween.h"
#include "player/player_services.h"
#include "player/player_state.h"
#include "ui/media/audio_clips.h"
#include "ui/media/audio_service.h"
#include "ui/media/music_player.h"
#include "ui/media/sound_effects.h"
#include "ui/media/sound_source.h"
#include "ui/media/tests/media_test_support.h"

namespace {

namespace fs = std::filesystem;
using platform::audio::PlayRecord;
using trelk::game::model::PlayerSettingsTO;

// ---------------------------------------------------------------- fixtures

class Host final : public platform::engine::Component {};

// A folder of its own for each test's sound files.
struct SoundFolder {
  SoundFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's name keep tests that run at the same time in separate folders.
    path = fs::temp_directory_path() / ("trelk_media_" + std::to_string(getpid()) + "_" +
                                        info->test_suite_name() + "_" + info->name());
    // Clears what an earlier process with the same id may have left behind.
    fs::remove_all(path);
    // The lengths matter: the counting test steps around the end of this 0.5 s clip, and the
    // controller tests expect 4 s from the lettered ones.
    media_test::WriteTone(path / "SFX" / "number-count-up.wav", 0.5, 660);
    for (const char* name : {"a", "b", "c"})
      media_test::WriteTone(path / "SFX" / (std::string(name) + ".wav"), 4);
    for (const char* name : {"theme", "login", "lobby"}) {
      media_test::WriteTone(path / "BattleMusic" / (std::string(name) + ".wav"), 1, 220);
    }
    // The index lists the folder's sounds by name without extension, one to a line.
    std::ofstream(path / "SFX" / "index.txt") << "a\nb\nc\nnumber-count-up\n";
    std::ofstream(path / "BattleMusic" / "index.txt") << "theme\nlogin\nlobby\n";
  }
  ~SoundFolder() { fs::remove_all(path); }
  fs::path path;
};

class FakeDialog final : public INumberSoundDialog {
 public:
  // Creates a real scene object under the dialog's id, so a test closes the dialog by destroying
  // that object.
  FakeDialog(platform::engine::Engine& engine, std::string id)
      : object(engine.CreateObject(id)), id_(std::move(id)) {}
  platform::engine::GameObject& DialogObject() override { return object; }
  std::string GetDialogID() const override { return id_; }
  // Declared before id_ and therefore initialised first: the constructor names the object by id
  // before id is moved away.
  platform::engine::GameObject& object;

 private:
  std::string id_;
};

class FakePopup final : public INumberSoundPopup {
 public:
  // A popup reports its closing through actions instead: Close runs them and leaves the object
  // alive. The length of closeActions shows how often the service registered itself.
  FakePopup(platform::engine::Engine& engine, std::string id)
      : object(engine.CreateObject(id)), id_(std::move(id)) {}
  platform::engine::GameObject& PopupObject() override { return object; }
  std::string GetPopupID() const override { return id_; }
  void AddCloseAction(std::function<void()> action) override {
    closeActions.push_back(std::move(action));
  }
  void Close() {
    for (auto& a : closeActions) a();
  }
  platform::engine::GameObject& object;
  std::vector<std::function<void()>> closeActions;

 private:
  std::string id_;
};

class AudioTest : public ::testing::Test {
 protected:
  // Must happen before the first fixture opens its device, as SDL picks its driver then. The dummy
  // driver needs no sound hardware.
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

  // A default record has the effects off, which the silence test below relies on.
  AudioTest() { settings.soundEffectsOn = true; }

  const std::vector<PlayRecord>& Played() const { return device.Played(); }
  std::string Leaf(const PlayRecord& r) const { return fs::path(r.path).stem().string(); }
  SoundSource& NewSource(const char* name) {
    return m.engine.CreateObject(name).AddComponent<SoundSource>();
  }

  // The order of these members matters: they are built from top to bottom, and later ones take
  // references to earlier ones. The folder comes first so that its files exist before the loaders
  // are given its path, and it is removed last.
  SoundFolder folder;
  // The device outlives the engine's sources.
  platform::audio::AudioDevice device;
  platform::resources::DirectoryResources files{folder.path};
  platform::audio::BuiltInClips builtIn{device, files};
  BuiltInClipLoader loader{builtIn};
  AudioClipPool clips{loader};
  platform::engine::ManualEngine m;
  AudioOutput& output = m.engine.CreateObject("Audio").AddComponent<AudioOutput>(device);
  Host& host = m.engine.CreateObject("GlobalContext").AddComponent<Host>();
  AudioService audio{clips, host};
  PlayerSettingsTO settings;
};

// ---------------------------------------------------------------- clips

TEST_F(AudioTest, ClipsLoadByResourcePathWithTheirLength) {
  AudioClipRef click = loader.Load("SFX/a");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->Name(), "a");
  EXPECT_NEAR(click->Length(), 4.0, 1e-4);
  EXPECT_NE(click->Data(), nullptr);
  EXPECT_EQ(loader.Load("SFX/none"), nullptr);
  // The clip exists, but a path that climbs out of the root or starts at the file system's root is
  // answered with null.
  EXPECT_EQ(loader.Load("../SFX/a"), nullptr);
  EXPECT_EQ(loader.Load("/SFX/a"), nullptr);

  // A listed file that is no sound is left out of its folder.
  std::ofstream(folder.path / "SFX" / "broken.wav") << "not a sound";
  std::ofstream(folder.path / "SFX" / "index.txt") << "a\nbroken\nb\nc\nnumber-count-up\n";
  std::vector<std::string> names;
  // The trailing slash is accepted, and the clips come in the order of the index with the
  // unreadable one skipped.
  for (const AudioClipRef& clip : loader.LoadAll("SFX/")) names.push_back(clip->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "number-count-up"}));
  EXPECT_TRUE(loader.LoadAll("..").empty());
  EXPECT_TRUE(loader.LoadAll("Nowhere").empty());
}

// Answers from a table and records what it was asked.
class RecordingLoader final : public IAudioClipLoader {
 public:
  AudioClipRef Load(const std::string& path) override {
    asked.push_back(path);
    auto it = clips.find(path);
    return it == clips.end() ? nullptr : it->second;
  }
  std::vector<AudioClipRef> LoadAll(const std::string& folder) override {
    // The suffix tells a request for a whole folder from one for a single clip in the record.
    asked.push_back(folder + "/*");
    // An unknown folder gets an empty entry here and so answers with no clips.
    return folders[folder];
  }
  std::map<std::string, AudioClipRef> clips;
  std::map<std::string, std::vector<AudioClipRef>> folders;
  std::vector<std::string> asked;
};

TEST(AudioClipPoolTest, FoundClipsAreCachedMissingOnesTriedAgain) {
  RecordingLoader loader;
  // These clips have just a name and a length; the pool needs no sound data to cache them.
  const auto click = std::make_shared<const SoundClip>("click", 0.1);
  const auto theme = std::make_shared<const SoundClip>("theme", 60);
  loader.clips = {{"SFX/click", click}, {"BattleMusic/theme", theme}};
  AudioClipPool pool(loader);

  EXPECT_EQ(pool.GetAudioClip(""), nullptr);
  EXPECT_EQ(pool.GetAudioClip("click"), click);
  EXPECT_EQ(pool.GetAudioClip("click"), click);
  EXPECT_EQ(pool.GetAudioClip("theme", true), theme);
  EXPECT_EQ(pool.GetAudioClip("boom"), nullptr);
  EXPECT_EQ(pool.GetAudioClip("boom"), nullptr);
  // The empty name asks nothing and the second "click" comes from the cache, but "boom" is asked
  // for twice, since a miss is not remembered.
  EXPECT_EQ(loader.asked,
            (std::vector<std::string>{"SFX/click", "BattleMusic/theme", "SFX/boom", "SFX/boom"}));

  const auto newClick = std::make_shared<const SoundClip>("click", 0.2);
  loader.folders["SFX"] = {newClick, std::make_shared<const SoundClip>("boom", 1)};
  // A refresh loads the folder again even for names already cached, so the new "click" takes the
  // old one's place.
  pool.RefreshCache({"SFX"});
  EXPECT_EQ(pool.GetAudioClip("click"), newClick);
  EXPECT_NE(pool.GetAudioClip("boom"), nullptr);
  pool.UnloadAudio("click");
  // The refresh kept "theme", which is not in the folder: with the new "click" and "boom" that
  // made three clips, and two remain after the unload.
  EXPECT_EQ(pool.Count(), 2u);
  pool.Clear();
  EXPECT_EQ(pool.Count(), 0u);
}

// ---------------------------------------------------------------- effects

TEST_F(AudioTest, EffectsAreSilentWhenThePlayersSettingsSaySo) {
  SoundSource& source = NewSource("button");
  PlayerSettingsTO off;
  audio.PlaySoundEffect("a", source, &off, false);
  audio.PlaySoundEffect("a", source, &off, true);
  // Missing settings count as effects off, whereas the music plays for a player without settings.
  audio.PlaySoundEffect("a", source, nullptr, false);
  FakeDialog dialog(m.engine, "ShopDialog");
  audio.PlayNumberChangeSound(&off, &dialog);
  EXPECT_TRUE(Played().empty());
  // Nothing was even loaded for them.
  EXPECT_EQ(clips.Count(), 0u);

  audio.PlaySoundEffect("a", source, &settings, false);
  ASSERT_EQ(Played().size(), 1u);
  EXPECT_EQ(Leaf(Played()[0]), "a");
  EXPECT_FLOAT_EQ(Played()[0].volume, 1);
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioTest, AnInactiveSourcePlaysOnlyOneShots) {
  SoundSource& source = NewSource("hidden");
  // Deactivating the object blocks an ordinary play, while a one-shot still reaches the device.
  source.Object().SetActive(false);
  audio.PlaySoundEffect("a", source, &settings, false);
  EXPECT_TRUE(Played().empty());
  audio.PlaySoundEffect("b", source, &settings, true);
  ASSERT_EQ(Played().size(), 1u);
  EXPECT_TRUE(Played()[0].oneShot);
  EXPECT_EQ(Leaf(Played()[0]), "b");
}

// ---------------------------------------------------------------- counting sound

TEST_F(AudioTest, TwoCountUpsNeedTwoStopsAndTheLastPassPlaysOut) {
  FakeDialog dialog(m.engine, "ShopDialog");
  audio.PlayNumberChangeSound(&settings, &dialog);
  // The same owner asking again raises the count to 2 but does not restart the loop, so one play
  // is recorded.
  audio.PlayNumberChangeSound(&settings, &dialog);
  SoundSource& sound = audio.numberAudioSource();
  EXPECT_EQ(sound.Object().Name(), "NumberSoundPlayer");
  ASSERT_EQ(Played().size(), 1u);
  EXPECT_EQ(Leaf(Played()[0]), "number-count-up");
  EXPECT_TRUE(Played()[0].loop);

  audio.StopNumberChangeSound("ShopDialog");
  // A stop from a dialog that does not own the sound changes nothing: of the two count-ups, one is
  // left.
  audio.StopNumberChangeSound("OtherDialog");
  m.loop.Frames(3);
  EXPECT_TRUE(sound.Loop());
  EXPECT_TRUE(sound.IsPlaying());
  EXPECT_EQ(audio.NumberSoundCount(), 1);

  // Three frames of 1/60 s and this step bring the clip to 0.15 s. The steps after the last stop
  // take it to 0.45 s, where it still plays, and to 0.51 s, just past the end of its pass.
  m.loop.Step(0.1);  // into the sound's pass
  audio.StopNumberChangeSound("ShopDialog");
  EXPECT_FALSE(sound.Loop());
  EXPECT_EQ(audio.RegisteredOwnerId(), std::nullopt);
  // The clip is 0.5 s long; its pass ends 0.5 s after it started.
  m.loop.Step(0.3);
  EXPECT_TRUE(sound.IsPlaying());
  m.loop.Step(0.06);
  EXPECT_FALSE(sound.IsPlaying());
  // The pass that played out belongs to the first start; switching the loop off did not play the
  // clip again.
  EXPECT_EQ(Played().size(), 1u);
}

TEST_F(AudioTest, ASecondDialogTakesTheSoundOverAndRestartsIt) {
  FakeDialog first(m.engine, "ShopDialog");
  FakeDialog second(m.engine, "GachaDialog");
  audio.PlayNumberChangeSound(&settings, &first);
  // A new owner starts the count afresh at 1 instead of adding to the first one's, and the clip is
  // played a second time.
  audio.PlayNumberChangeSound(&settings, &second);
  EXPECT_EQ(audio.RegisteredOwnerId(), "GachaDialog");
  EXPECT_EQ(audio.NumberSoundCount(), 1);
  EXPECT_EQ(Played().size(), 2u);
  // The first one's stop and its closing no longer touch the sound.
  audio.StopNumberChangeSound("ShopDialog");
  // The frames after this give a task still watching the first dialog the chance to stop the sound
  // wrongly.
  first.object.Destroy();
  m.loop.Frames(3);
  EXPECT_TRUE(audio.numberAudioSource().IsPlaying());
  EXPECT_TRUE(audio.numberAudioSource().Loop());
}

TEST_F(AudioTest, ClosingTheOwnerStopsTheSoundAtOnce) {
  FakeDialog dialog(m.engine, "ShopDialog");
  audio.PlayNumberChangeSound(&settings, &dialog);
  m.loop.Step();
  dialog.object.Destroy();
  // The destruction is noticed while frames run, unlike a popup's closing, which takes effect
  // within Close itself.
  m.loop.Frames(2);
  EXPECT_FALSE(audio.numberAudioSource().IsPlaying());
  EXPECT_EQ(audio.RegisteredOwnerId(), std::nullopt);
  // The host was given to the service to run its tasks; none may stay behind once the owner is
  // gone.
  EXPECT_EQ(host.RunningTaskCount(), 0u);

  FakePopup popup(m.engine, "RewardPopup");
  audio.PlayNumberChangeSound(&settings, &popup);
  audio.PlayNumberChangeSound(&settings, &popup);
  // The second count-up of the same popup must not add a second close action.
  EXPECT_EQ(popup.closeActions.size(), 1u);
  EXPECT_TRUE(audio.numberAudioSource().IsPlaying());
  popup.Close();
  // One closing ends both count-ups at once, without waiting for two stops or for the end of the
  // pass.
  EXPECT_FALSE(audio.numberAudioSource().IsPlaying());
  EXPECT_EQ(audio.NumberSoundCount(), 0);

  // A popup that lost the sound to a dialog leaves it alone when it closes.
  FakePopup other(m.engine, "OtherPopup");
  FakeDialog taker(m.engine, "MainDialog");
  audio.PlayNumberChangeSound(&settings, &other);
  audio.PlayNumberChangeSound(&settings, &taker);
  // The action registered for this popup still runs, but the sound now belongs to "MainDialog", so
  // it must do nothing.
  other.Close();
  EXPECT_TRUE(audio.numberAudioSource().IsPlaying());
  EXPECT_EQ(audio.RegisteredOwnerId(), "MainDialog");
}

TEST_F(AudioTest, PopupCloseActionsOutliveTheService) {
  FakePopup popup(m.engine, "RewardPopup");
  {
    // The popup keeps the close action after this service is destroyed, and running it must not
    // touch the dead object.
    AudioService shortLived(clips, host);
    shortLived.PlayNumberChangeSound(&settings, &popup);
  }
  popup.Close();  // nothing to stop any more, and no crash
  SUCCEED();
}

// ---------------------------------------------------------------- sound effect controller

class ScriptedRandom final : public common::PRNG {
 public:
  explicit ScriptedRandom(std::function<int32_t(int32_t, int32_t)> f) : draw(std::move(f)) {}
  // Passes the bounds on to the script, so a test can check them as well as choose the result.
  int32_t GetInRange(int32_t min, int32_t max) override {
    ++calls;
    return draw(min, max);
  }
  // Not counted in calls, which therefore stands for ranged draws alone.
  int32_t GetRandom() override { return 0; }
  void Seed(uint32_t) override {}
  std::function<int32_t(int32_t, int32_t)> draw;
  int calls = 0;
};

TEST_F(AudioTest, AControllerGivenClipNamesPlaysThoseClipsOfTheSoundEffectFolder) {
  auto& object = m.engine.CreateObject("NavigationArea");
  SoundSource& source = object.AddComponent<SoundSource>();
  auto& controller = object.AddComponent<SoundEffectController>();
  controller.audioSource = &source;
  // The second name has no file: Init must leave it out rather than add a null clip that could be
  // drawn.
  controller.audioClipNames = {"c", "no-such-clip"};
  // The controller has no clips yet, which is what makes Init look the names up.
  controller.Init(audio, [this] { return &settings; });
  ASSERT_EQ(controller.audioClipsToPlay.size(), 1u);
  EXPECT_GT(controller.PlaySound(false), 0);
  ASSERT_EQ(Played().size(), 1u);
  EXPECT_EQ(Leaf(Played().back()), "c");
}

TEST_F(AudioTest, TheRandomClipIsDrawnBelowTheLastOne) {
  auto& object = m.engine.CreateObject("Chest");
  SoundSource& source = object.AddComponent<SoundSource>();
  auto& controller = object.AddComponent<SoundEffectController>();
  controller.audioSource = &source;
  // Initialised without clips or names; the loop below fills the list directly, and PlaySound
  // reads it anew at each call.
  controller.Init(audio, [this] { return &settings; });

  struct Draw {
    // The list to draw from, the scripted draw, and the name of the clip that must be heard.
    std::vector<std::string> clips;
    std::function<int32_t(int32_t, int32_t)> f;
    const char* clip;
  };
  auto lowest = [](int32_t min, int32_t) { return min; };
  auto highest = [](int32_t, int32_t max) { return max - 1; };
  // A source that reaches its bound still names a clip the draw allows.
  auto bound = [](int32_t, int32_t max) { return max; };
  // With three clips the draw is asked for 0 up to but not including 2: the lowest gives 0, "a",
  // the highest 1, "b", and a source that returns 2 is held to 1. With two clips the bound is 1,
  // so "a" is heard in each case.
  const Draw draws[] = {
      {{"a", "b", "c"}, lowest, "a"}, {{"a", "b", "c"}, highest, "b"}, {{"a", "b", "c"}, bound, "b"},
      {{"a", "b"}, lowest, "a"},      {{"a", "b"}, highest, "a"},      {{"a", "b"}, bound, "a"},
  };
  size_t played = 0;
  for (const Draw& d : draws) {
    controller.audioClipsToPlay.clear();
    for (const std::string& name : d.clips) controller.audioClipsToPlay.push_back(clips.GetAudioClip(name));
    // Stays -1 if PlaySound makes no draw, so the check on the bound would fail too.
    int32_t asked = -1;
    auto random = std::make_shared<ScriptedRandom>([&](int32_t min, int32_t max) {
      EXPECT_EQ(min, 0);
      asked = max;
      return d.f(min, max);
    });
    controller.SetRandom(random);
    // Played as one-shots, so a clip still sounding from the round before does not matter.
    EXPECT_NEAR(controller.PlaySound(true), 4.0, 1e-4);
    EXPECT_EQ(random->calls, 1);
    EXPECT_EQ(asked, static_cast<int32_t>(d.clips.size()) - 1) << "drawn from 0 up to, not including, count - 1";
    ASSERT_EQ(Played().size(), ++played);
    EXPECT_EQ(Leaf(Played().back()), d.clip) << d.clips.size() << " clips, draw " << asked;
  }

  auto random = std::make_shared<ScriptedRandom>([](int32_t, int32_t) { return 0; });
  controller.SetRandom(random);
  controller.audioClipsToPlay = {clips.GetAudioClip("b")};
  controller.PlaySound(false);
  // A single clip is played without consulting the random source.
  EXPECT_EQ(random->calls, 0);
  EXPECT_EQ(Leaf(Played().back()), "b");
  controller.audioClipsToPlay.clear();
  EXPECT_EQ(controller.PlaySound(false), 0);
  // The one play added since the loop is the single clip's; the empty list played nothing.
  EXPECT_EQ(Played().size(), played + 1);
}

TEST_F(AudioTest, TheControllerFollowsTheEffectsSwitch) {
  auto& object = m.engine.CreateObject("Tower");
  SoundSource& source = object.AddComponent<SoundSource>();
  // Set so that the test can see Init turn it off.
  source.playOnAwake = true;
  auto& controller = object.AddComponent<SoundEffectController>();
  controller.audioSource = &source;
  controller.audioClipsToPlay = {clips.GetAudioClip("a")};
  controller.constantUpdate = true;
  settings.soundEffectsOn = false;
  controller.Init(audio, [this] { return &settings; });
  EXPECT_TRUE(source.Mute());
  EXPECT_FALSE(source.playOnAwake);
  // Off: nothing plays, but the caller still waits the clip's length.
  EXPECT_NEAR(controller.PlaySound(false), 4.0, 1e-4);
  EXPECT_TRUE(Played().empty());

  settings.soundEffectsOn = true;
  // Half an interval is too short for the next update, so the mute stays; the following step makes
  // it 0.11 s, past the 0.1 s interval, and the switch is read again.
  m.loop.Step(0.05);
  EXPECT_TRUE(source.Mute());
  m.loop.Step(0.06);
  EXPECT_FALSE(source.Mute());

  // The player's state replaced by a sync: the new record is read.
  UserProfile profile;
  // A player without a settings record, for which SettingsOf gives null.
  profile.player = trelk::game::model::PlayerTO{};
  controller.Init(audio, SettingsOf(profile));
  EXPECT_FALSE(source.Mute());  // no settings: left as it is
  // Creates the record inside the profile after Init, so the controller sees it only because it
  // asks its source again at the update.
  auto& newSettings = profile.player->additionalInfo.GetOrCreate().settings.GetOrCreate();
  newSettings.soundEffectsOn = false;
  m.loop.Step(0.11);
  EXPECT_TRUE(source.Mute());
}

// ---------------------------------------------------------------- music

class MusicTest : public AudioTest {
 protected:
  MusicTest() {
    profile.player = trelk::game::model::PlayerTO{};
    profile.player->additionalInfo.GetOrCreate().settings.GetOrCreate().musicOn = true;
    auto& object = m.engine.CreateObject("RootUI");
    // The music player already exists here, as members are initialised before the constructor's
    // body; its sources have to be set before Init.
    music.audioSource1 = &m.engine.CreateObject("Music1", &object).AddComponent<SoundSource>();
    music.audioSource2 = &m.engine.CreateObject("Music2", &object).AddComponent<SoundSource>();
    music.Init(&profile, &tweens);
  }
  // A reference into the profile itself, so a test flips the very switch the music player reads.
  bool& MusicOn() { return profile.player->additionalInfo->settings->musicOn; }
  // The second argument makes the pool look in the music folder instead of the one for effects.
  AudioClipRef Song(const char* name) { return clips.GetAudioClip(name, true); }

  UserProfile profile;
  platform::tween::TweenManager tweens{m.engine};
  MusicPlayer& music = m.engine.CreateObject("MusicPlayer").AddComponent<MusicPlayer>();
};

TEST_F(MusicTest, TheMusicCrossFadesBetweenItsTwoSources) {
  SoundSource& one = *music.audioSource1;
  SoundSource& two = *music.audioSource2;
  const AudioClipRef theme = Song("theme");
  music.PlayAudio(theme, true);
  // Nothing played before: straight in at the music volume, on the second source.
  EXPECT_EQ(music.CurrentAudioSourceIndex(), 1);
  EXPECT_TRUE(music.IsPlaying(theme));
  EXPECT_FLOAT_EQ(two.Volume(), 0.3f);
  // Asking for the music that already plays must not restart it: the record stays at one play.
  music.PlayAudio(theme, true);
  EXPECT_EQ(Played().size(), 1u);

  const AudioClipRef login = Song("login");
  music.PlayAudio(login, true);
  EXPECT_EQ(music.CurrentAudioSourceIndex(), 0);
  ASSERT_EQ(Played().size(), 2u);
  // The volume is recorded at the start of the play, so the new music begins silent and is then
  // faded in.
  EXPECT_FLOAT_EQ(Played()[1].volume, 0);
  // Halfway through the fade both sources stand at half of the 0.3 music volume, one rising and
  // one falling.
  m.loop.Frames(9);  // 0.15 s of the 0.3 s fade
  EXPECT_NEAR(one.Volume(), 0.15f, 0.01f);
  EXPECT_NEAR(two.Volume(), 0.15f, 0.01f);
  EXPECT_TRUE(two.IsPlaying());
  // Nineteen frames in all, about 0.32 s, are past the end of the 0.3 s fade; the source that
  // faded out is then stopped, not just silent.
  m.loop.Frames(10);
  EXPECT_FLOAT_EQ(one.Volume(), 0.3f);
  EXPECT_FLOAT_EQ(two.Volume(), 0);
  EXPECT_FALSE(two.IsPlaying());
  EXPECT_TRUE(music.IsPlaying(login));
}

TEST_F(MusicTest, TheMusicSwitchIsFollowedEveryFrame) {
  MusicOn() = false;
  // Initialised again because the fixture already did so with the music on.
  music.Init(&profile, &tweens);
  const AudioClipRef theme = Song("theme");
  music.PlayAudio(theme, true);
  EXPECT_FALSE(music.IsPlaying(theme));
  // The music is put on its source even while switched off, so that it can start later without
  // another PlayAudio.
  EXPECT_EQ(music.Source(1)->Clip(), theme);
  EXPECT_TRUE(Played().empty());

  MusicOn() = true;
  m.loop.Step();
  EXPECT_TRUE(music.IsPlaying(theme));
  // Switched on, the waiting music starts at full music volume, without a fade.
  EXPECT_FLOAT_EQ(Played().back().volume, 0.3f);
  MusicOn() = false;
  m.loop.Step();
  EXPECT_FALSE(music.IsPlaying(theme));
}

TEST_F(MusicTest, AFadeCutShortDoesNotSilenceTheNextMusic) {
  music.PlayAudio(Song("theme"), true);
  // The theme is on source 1 and this goes to source 0, which starts a fade of source 1 down to 0.
  music.PlayAudio(Song("login"), true);  // the first source fades out
  MusicOn() = false;
  // The switch goes off one frame into that fade, when most of it is still to come.
  m.loop.Step();
  const AudioClipRef lobby = Song("lobby");
  music.PlayAudio(lobby, true);  // back on the first source, not played
  // Thirty frames are 0.5 s, longer than the 0.3 s fade. Had the old fade kept running, it would
  // have pulled source 1, which now holds the new music, down to 0.
  m.loop.Frames(30);
  EXPECT_FLOAT_EQ(music.Source(1)->Volume(), 0.3f);
  MusicOn() = true;
  m.loop.Step();
  EXPECT_TRUE(music.IsPlaying(lobby));
  EXPECT_FLOAT_EQ(Played().back().volume, 0.3f);
}

TEST_F(MusicTest, BeforeTheSyncTheSwitchLastKnownOnTheDeviceDecidesAndThenThePlayersOwn) {
  UserProfile starting;
  trelk::game::model::PlayerSettingsTO known;
  known.musicOn = false;
  // The profile has no player yet, so this record is the one the music player has to go by.
  starting.deviceSettings = known;
  music.Init(&starting, &tweens);
  const AudioClipRef login = Song("login");
  music.PlayAudio(login, true);
  m.loop.Frames(3);
  EXPECT_FALSE(music.IsPlaying(login));
  EXPECT_TRUE(Played().empty());

  // The sync brings the player's own settings: they win.
  trelk::game::model::PlayerTO synced;
  synced.additionalInfo.GetOrCreate().settings.GetOrCreate().musicOn = true;
  // Replaces the player after Init and after PlayAudio; one step is enough for the waiting music
  // to start.
  starting.SetPlayer(std::move(synced));
  m.loop.Step();
  EXPECT_TRUE(music.IsPlaying(login));
}

TEST_F(MusicTest, APlayerWithoutSettingsHearsTheMusic) {
  UserProfile fresh;
  // The player exists but has neither additional info nor settings, and no device settings are
  // known either, so the music falls back to being on.
  fresh.player = trelk::game::model::PlayerTO{};
  music.Init(&fresh, &tweens);
  const AudioClipRef theme = Song("theme");
  music.PlayAudio(theme, true);
  m.loop.Frames(3);
  EXPECT_TRUE(music.IsPlaying(theme));
}

}  // namespace

/*
 * Lets a test run the director without drawing, sound or real time. FakeParts is the factory: it
 * gives each part away to the caller, keeps plain pointers to most of them, and owns the one log
 * they write to, so calls to different parts appear in the order they were made. Events go the
 * other way through the stored callbacks, which the test fires to stand for a click, an ended
 * battle or a closed scene. Frame updates are counted or ignored but never logged, which keeps the
 * call lists short. The FakeParts object must outlive the parts it built, since they refer to its
 * log.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/game/GameParts.hpp"
#include "frontend/runtime/FrameClock.hpp"

// Recording stand-ins for everything the director drives. Each call is logged as "<object>.<operation>"
// (with the state or argument where it matters), so tests read the director's behaviour as a call list.
namespace velmor::test {

using CallLog = std::vector<std::string>;

// "<call> true" or "<call> false".
inline std::string visibility(const std::string& call, bool visible) {
    return call + (visible ? " true" : " false");
}

// Completes when the test says so: stands for a load or setup still under way.
class Gate {
public:
    Task<void> wait();
    void open(bool succeed = true);
    // True from the moment a coroutine is parked until open releases it; a test can check it
    // before calling open.
    bool waiting() const { return static_cast<bool>(resume_); }

private:
    // Room for one waiter: a second wait before open would replace the first one's completion
    // function.
    std::function<void(bool)> resume_;
};

// No time passes by itself here. The test calls the collected tickers to produce a frame, in
// whatever number and size it needs.
class FakeFrameClock final : public FrameClock {
public:
    void addTicker(Ticker ticker) override { tickers.push_back(std::move(ticker)); }
    std::vector<Ticker> tickers;
};

class FakeBackdrop final : public Backdrop {
public:
    explicit FakeBackdrop(CallLog& log) : log_(log) {}
    Task<void> init() override;
    void setState(GameState state) override;
    void update(double) override { ++updates; }
    // Shows whether frames were passed on to this part, for instance while some other scene covers
    // it.
    int updates = 0;

private:
    CallLog& log_;
};

// Behaves as the real sprite does where the director relies on it: a state change to walking, idling or
// the shop replaces the animation and drops its end callback; hidden, the animation is frozen.
class FakeCharacter final : public PlayerSprite {
public:
    explicit FakeCharacter(CallLog& log) : log_(log) {}
    Task<void> init() override;
    void setState(GameState state) override;
    void setAnimation(const std::string& name, bool loop, Callback onEnd) override;
    void update(double) override {}
    // Plays the running one-shot animation to its end, as the frames would.
    void finishAnimation();
    // Name of the animation set last. It stays after finishAnimation, so it does not tell whether
    // the animation is still running.
    std::string animation;
    bool hidden = false;

private:
    CallLog& log_;
    // Starts as Idle, so a first setState(Idle) counts as a repeat: it is logged, but `animation`
    // stays empty.
    GameState state_ = GameState::Idle;
    // Empty for the animations that a state change starts, which makes finishAnimation do nothing
    // during them.
    Callback onEnd_;
};

// One class serves the rain, the power lines and the bokeh lights; the name in front of the log
// line tells them apart, as in "rain.setState".
class FakeEffect final : public Effect {
public:
    FakeEffect(CallLog& log, std::string name) : log_(log), name_(std::move(name)) {}
    void init() override {}
    void setState(GameState state) override;
    void update(double) override {}

private:
    CallLog& log_;
    std::string name_;
};

// Keeps the sound settings as plain values that a test can read or preset. Only init and setState
// are logged, so a toggle or a volume change has to be checked through the fields.
class FakeSound final : public SoundSystem {
public:
    explicit FakeSound(CallLog& log) : log_(log) {}
    // Takes the values as the real sound manager does.
    Task<void> init(bool enabled, double level) override;
    void setState(GameState state) override;
    void setOnVolumeChange(std::function<void(double)> handler) override {
        onVolumeChange = std::move(handler);
    }
    void playSound(const std::filesystem::path&) override {}
    // There is no sound to restart, so code that uses the result under this double has to check
    // for null.
    std::unique_ptr<RestartableSound> makeRestartableSound(const std::filesystem::path&) override {
        return nullptr;
    }
    // The assignment is intended: it flips the setting and returns the new value, so true becomes
    // false and false is returned.
    bool toggleSound() override { return soundEnabled = !soundEnabled; }
    bool isSoundEnabled() const override { return soundEnabled; }
    void setVolume(double value) override { volume = value; }
    double getVolume() const override { return volume; }
    // Not called by setVolume. The test calls it to report a volume change to whoever registered
    // the handler.
    std::function<void(double)> onVolumeChange;
    bool soundEnabled = true;
    double volume = 0.8;

private:
    CallLog& log_;
};

// The task of startDialogue finishes at once, but the dialogue itself lasts until the test calls
// onEnd.
class FakeDialogue final : public DialogueStage {
public:
    explicit FakeDialogue(CallLog& log) : log_(log) {}
    Task<void> init() override { co_return; }
    Task<void> startDialogue(int enemyId, bool userActive, Callback onEnd) override;
    void onActivity() override { log_.push_back("dialogue.onActivity"); }
    void update(double) override { ++updates; }
    Callback onEnd;
    // Set before startDialogue to make it throw instead of storing the callback.
    bool failStart = false;
    int updates = 0;

private:
    CallLog& log_;
};

// A battle runs in two steps that the test controls separately: the setup can be held at the gate,
// and the fight lasts from startBattle until the test calls onEnd with a result.
class FakeBattle final : public BattleStage {
public:
    explicit FakeBattle(CallLog& log) : log_(log) {}
    Task<void> setupBattle(int enemyId, double loseChance) override;
    void startBattle(std::function<void(bool)> onEnd) override;
    void update(double) override { ++updates; }
    void resetCharacter() override { log_.push_back("battle.resetCharacter"); }
    void abandonBattle() override { log_.push_back("battle.abandonBattle"); }
    Gate setup;  // setupBattle waits for it while `holdSetup` is set
    bool holdSetup = false;
    // Stays set after abandonBattle, which only logs, so a test can still deliver a late end and
    // see how it is handled.
    std::function<void(bool)> onEnd;
    int updates = 0;

private:
    CallLog& log_;
};

// Leaving has two sides that are not linked here: exit is the director's call and only logs, while
// onExit is what the test fires when the player leaves.
class FakeRoom final : public RoomStage {
public:
    explicit FakeRoom(CallLog& log) : log_(log) {}
    Task<void> init() override { co_return; }
    void setUIStatus(StatusDisplay&) override {}
    void setOnStaminaChange(std::function<void(double)> callback) override {
        onStaminaChange = std::move(callback);
    }
    void setOnTetrisStart(Callback callback) override { onTetrisStart = std::move(callback); }
    void enter(Callback onExit) override;
    void exit() override { log_.push_back("room.exit"); }
    void update(double) override {}
    void updateVolume() override { log_.push_back("room.updateVolume"); }
    void setExitButtonVisible(bool visible) override {
        log_.push_back(visibility("room.setExitButtonVisible", visible));
    }
    Callback onExit;
    // Called by the test with a stamina value, as there is no charging in this double.
    std::function<void(double)> onStaminaChange;
    Callback onTetrisStart;

private:
    CallLog& log_;
};

// Works like the room double: enter stores the callback, the test fires onExit, and exit itself
// does not call it.
class FakeShop final : public ShopStage {
public:
    explicit FakeShop(CallLog& log) : log_(log) {}
    Task<void> init() override { co_return; }
    void setUIStatus(StatusDisplay&) override {}
    void enter(Callback onExit) override;
    void exit() override { log_.push_back("shop.exit"); }
    void update(double) override {}
    void bringDialogueToFront() override { log_.push_back("shop.bringDialogueToFront"); }
    void setExitButtonVisible(bool visible) override {
        log_.push_back(visibility("shop.setExitButtonVisible", visible));
    }
    Callback onExit;

private:
    CallLog& log_;
};

// Keeps a real active flag beside the log, because isActive is a question the double has to
// answer. enter sets it and exit clears it; firing onExit alone leaves it set.
class FakeTetris final : public TetrisStage {
public:
    explicit FakeTetris(CallLog& log) : log_(log) {}
    Task<void> init() override { co_return; }
    void enter(Callback onExit) override;
    void exit() override;
    bool isActive() const override { return active; }
    void update(double) override { ++updates; }
    Callback onExit;
    bool active = false;
    int updates = 0;

private:
    CallLog& log_;
};

class FakeSceneButtons final : public SceneButtons {
public:
    explicit FakeSceneButtons(CallLog& log) : log_(log) {}
    void init(Callback onRoomClick, Callback onShopClick) override {
        pressRoom = std::move(onRoomClick);
        pressShop = std::move(onShopClick);
    }
    void setState(GameState state) override;
    void setVisible(bool visible) override { log_.push_back(visibility("sceneButtons.setVisible", visible)); }
    // Empty until init has run. A press works whatever setVisible said last, since visibility is
    // only logged.
    Callback pressRoom;
    Callback pressShop;

private:
    CallLog& log_;
};

// Shared by the frame and the sound buttons, with the name as the log prefix, as in
// "frame.setVisible true".
class FakeOverlay final : public Overlay {
public:
    FakeOverlay(CallLog& log, std::string name) : log_(log), name_(std::move(name)) {}
    Task<void> init() override { co_return; }
    void bringToFront() override { log_.push_back(name_ + ".bringToFront"); }
    void setVisible(bool visible) override { log_.push_back(visibility(name_ + ".setVisible", visible)); }

private:
    CallLog& log_;
    std::string name_;
};

class FakeSettings final : public SettingsMenu {
public:
    explicit FakeSettings(CallLog& log) : log_(log) {}
    Task<void> init() override { co_return; }
    void bringToFront() override { log_.push_back("settings.bringToFront"); }
    void setIconVisible(bool visible) override {
        log_.push_back(visibility("settings.setIconVisible", visible));
    }
    void setOnHideUIChange(std::function<void(bool)> onHideUIChange) override {
        hideUI = std::move(onHideUIChange);
    }
    // The hook the director handed over: what the panel's HIDE UI row calls.
    std::function<void(bool hidden)> hideUI;

private:
    CallLog& log_;
};

// Balance and battery level are kept as the last value shown and are not logged, so a test that
// cares about them reads the fields. Operations whose order matters beside other parts go to the
// log.
class FakeStatus final : public StatusDisplay {
public:
    explicit FakeStatus(CallLog& log) : log_(log) {}
    void init() override {}
    void setCurrency(long long balance) override { shownBalance = balance; }
    void setBattery(int level) override { battery = level; }
    void setCharging(bool charging) override;
    void flashLowBattery() override { log_.push_back("status.flashLowBattery"); }
    void animateCurrencyChange(long long change, Callback onComplete) override;
    void update(double) override { ++updates; }
    void bringToFront() override { log_.push_back("status.bringToFront"); }
    void setVisible(bool visible) override { log_.push_back(visibility("status.setVisible", visible)); }
    // Ends the running coin count, as the frames would.
    void finishCount();
    // -1 until the first setCurrency, which sets an untouched display apart from one that shows 0.
    // animateCurrencyChange leaves it alone.
    long long shownBalance = -1;
    int battery = -1;
    // The amounts passed to animateCurrencyChange, in call order. They are also in the log as
    // text, but take does not clear this list.
    std::vector<long long> changes;
    int updates = 0;

private:
    CallLog& log_;
    // Holds the latest count only: a new animateCurrencyChange before finishCount replaces the
    // callback of the one before without calling it.
    Callback onComplete_;
};

// Builds one of each double and keeps a view of them for the test. A test may put a real part in the
// place of a double by overriding its make...; the view of that double then stays empty.
class FakeParts : public GamePartsFactory {
public:
    CallLog log;
    // These views are null until the matching make function has run. They own nothing and are
    // valid only as long as the caller keeps the part.
    FakeBackdrop* background = nullptr;
    FakeCharacter* character = nullptr;
    FakeSound* sound = nullptr;
    FakeDialogue* dialogue = nullptr;
    FakeBattle* battle = nullptr;
    FakeRoom* room = nullptr;
    FakeShop* shop = nullptr;
    FakeTetris* tetris = nullptr;
    FakeSceneButtons* sceneButtons = nullptr;
    FakeStatus* status = nullptr;
    FakeSettings* settings = nullptr;

    std::unique_ptr<Backdrop> makeBackground() override { return keep(background); }
    std::unique_ptr<PlayerSprite> makeCharacter() override { return keep(character); }
    // Effects and overlays need a name as well as the log, so they are made directly and not
    // through keep. They have no view, and a test sees them only through their log lines.
    std::unique_ptr<Effect> makeRain() override { return std::make_unique<FakeEffect>(log, "rain"); }
    std::unique_ptr<Effect> makePowerLines() override {
        return std::make_unique<FakeEffect>(log, "powerLines");
    }
    std::unique_ptr<Effect> makeBokehLights() override {
        return std::make_unique<FakeEffect>(log, "bokehLights");
    }
    std::unique_ptr<SoundSystem> makeSoundManager() override { return keep(sound); }
    std::unique_ptr<DialogueStage> makeDialogueScene() override { return keep(dialogue); }
    std::unique_ptr<BattleStage> makeBattleScene() override { return keep(battle); }
    std::unique_ptr<RoomStage> makeRoomScene() override { return keep(room); }
    std::unique_ptr<ShopStage> makeShopScene() override { return keep(shop); }
    std::unique_ptr<TetrisStage> makeTetrisScene() override { return keep(tetris); }
    std::unique_ptr<SceneButtons> makeSceneButtons() override { return keep(sceneButtons); }
    std::unique_ptr<Overlay> makeFrame() override { return std::make_unique<FakeOverlay>(log, "frame"); }
    std::unique_ptr<Overlay> makeSoundButtons() override {
        return std::make_unique<FakeOverlay>(log, "soundButtons");
    }
    std::unique_ptr<SettingsMenu> makeSettings() override { return keep(settings); }
    std::unique_ptr<StatusDisplay> makeStatus() override { return keep(status); }

    // The calls logged since the last take.
    CallLog take();

private:
    // T comes from the type of the view, so keep(sound) builds a FakeSound, and the result
    // converts to the interface pointer the factory returns. The raw pointer stays valid when
    // ownership moves, because the object itself does not. A second call for the same view makes
    // it point to the newer part.
    template <typename T>
    std::unique_ptr<T> keep(T*& view) {
        auto made = std::make_unique<T>(log);
        view = made.get();
        return made;
    }
};

}  // namespace velmor::test

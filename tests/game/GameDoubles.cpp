/*
 * Bodies of the doubles that do more than a one-line record. A call on a double adds a line to the
 * log it shares with the others, and the calls that take an end callback also keep it for the test
 * to fire later. Gate does the same for a coroutine, which stays parked between wait and open.
 * Where a kept callback is fired here, it is first moved out and its member cleared, because the
 * callback may start the next step and store a new one.
 */
#include "tests/game/GameDoubles.hpp"

#include <stdexcept>

namespace velmor::test {

Task<void> Gate::wait() {
    // Parks the completion function in resume_; the value later given to open becomes the result
    // of the co_await.
    CallbackAwaiter<bool> opened([this](CallbackAwaiter<bool>::Complete done) { resume_ = std::move(done); });
    const bool succeeded = co_await opened;
    if (!succeeded) throw std::runtime_error("load failed");
}

// Needs a coroutine waiting: calling an empty std::function throws std::bad_function_call.
void Gate::open(bool succeed) {
    auto resume = std::move(resume_);
    resume_ = nullptr;
    resume(succeed);
}

Task<void> FakeBackdrop::init() {
    co_return;
}

void FakeBackdrop::setState(GameState state) {
    log_.push_back("background.setState " + std::string(name(state)));
}

Task<void> FakeCharacter::init() {
    co_return;
}

void FakeCharacter::setState(GameState state) {
    log_.push_back("character.setState " + std::string(name(state)));
    // A repeated state is logged but goes no further, so a running one-shot animation keeps its
    // end callback.
    if (state == state_) return;
    state_ = state;
    hidden = state == GameState::IdleScene || state == GameState::RoomScene;
    if (state == GameState::Active) setAnimation("walking_ahead", true, nullptr);
    if (state == GameState::Idle || state == GameState::ShopScene) setAnimation("idle", true, nullptr);
}

void FakeCharacter::setAnimation(const std::string& name, bool, Callback onEnd) {
    // The two looping animations follow from a state change that is already in the log, so only
    // the others get a line.
    if (name != "walking_ahead" && name != "idle") log_.push_back("character.setAnimation " + name);
    animation = name;
    onEnd_ = std::move(onEnd);
}

void FakeCharacter::finishAnimation() {
    if (hidden || !onEnd_) return;
    auto onEnd = std::move(onEnd_);
    onEnd_ = nullptr;
    onEnd();
}

void FakeEffect::setState(GameState state) {
    log_.push_back(name_ + ".setState " + std::string(name(state)));
}

Task<void> FakeSound::init(bool enabled, double level) {
    soundEnabled = enabled;
    volume = level;
    // Cuts the text rather than rounding: 0.8 prints as "0.800000" and is logged as "0.8", while
    // 0.75 would be logged as "0.7".
    log_.push_back("sound.init " + std::string(enabled ? "on " : "off ") +
                   std::to_string(level).substr(0, 3));
    co_return;
}

void FakeSound::setState(GameState state) {
    log_.push_back("sound.setState " + std::string(name(state)));
}

Task<void> FakeDialogue::startDialogue(int enemyId, bool userActive, Callback onDialogueEnd) {
    log_.push_back("dialogue.startDialogue " + std::to_string(enemyId) + (userActive ? " active" : " idle"));
    // Thrown after the log line and before the callback is stored, so the attempt is visible and
    // onEnd keeps its former value.
    if (failStart) throw std::runtime_error("no dialogue");
    onEnd = std::move(onDialogueEnd);
    co_return;
}

Task<void> FakeBattle::setupBattle(int enemyId, double loseChance) {
    log_.push_back("battle.setupBattle " + std::to_string(enemyId) + " " +
                   std::to_string(loseChance).substr(0, 4));
    // The call is logged before the wait, so a test can see that the setup has begun while it is
    // still held.
    if (holdSetup) co_await setup.wait();
}

void FakeBattle::startBattle(std::function<void(bool)> onBattleEnd) {
    log_.push_back("battle.startBattle");
    onEnd = std::move(onBattleEnd);
}

void FakeRoom::enter(Callback onRoomExit) {
    log_.push_back("room.enter");
    onExit = std::move(onRoomExit);
}

void FakeShop::enter(Callback onShopExit) {
    log_.push_back("shop.enter");
    onExit = std::move(onShopExit);
}

void FakeTetris::enter(Callback onTetrisExit) {
    log_.push_back("tetris.enter");
    onExit = std::move(onTetrisExit);
    active = true;
}

void FakeTetris::exit() {
    log_.push_back("tetris.exit");
    active = false;
}

void FakeSceneButtons::setState(GameState state) {
    log_.push_back("sceneButtons.setState " + std::string(name(state)));
}

void FakeStatus::setCharging(bool charging) {
    log_.push_back(std::string("status.setCharging ") + (charging ? "true" : "false"));
}

void FakeStatus::animateCurrencyChange(long long change, Callback onComplete) {
    log_.push_back("status.animateCurrencyChange " + std::to_string(change));
    changes.push_back(change);
    onComplete_ = std::move(onComplete);
}

void FakeStatus::finishCount() {
    auto onComplete = std::move(onComplete_);
    onComplete_ = nullptr;
    if (onComplete) onComplete();
}

CallLog FakeParts::take() {
    CallLog taken = std::move(log);
    // A moved-from vector has no guaranteed content. The doubles hold references to this very
    // object, so it is emptied in place.
    log.clear();
    return taken;
}

}  // namespace velmor::test

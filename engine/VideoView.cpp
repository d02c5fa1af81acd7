/*
 * Simulates a clip with two flags that tell playing, paused and idle apart, while update adds
 * frame time until the length is reached. State is changed before the listener is told, so a
 * callback may call play or stop at once.
 */
#include "engine/VideoView.h"

#include <cmath>

#include "engine/Renderer.h"

namespace engine {

namespace {
float defaultDuration = 3.0f;
}  // namespace

void VideoView::setDefaultSimulatedDuration(float seconds) { defaultDuration = seconds; }

VideoView::VideoView() : duration_(defaultDuration) { anchor_ = Vec2(0.5f, 0.5f); }

VideoView* VideoView::create() { return createObject<VideoView>(); }

void VideoView::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void VideoView::emit(EventType event) {
    if (!listener_) return;
    // The extra reference keeps the view alive until emit returns, even if the listener removes
    // it.
    RefPtr<Node> keep(this);
    Listener fn = listener_;  // the listener may replace itself
    fn(this, event);
}

void VideoView::play() {
    if (playing_) return;
    if (!paused_) played_ = 0;
    paused_ = false;
    playing_ = true;
    emit(EventType::PLAYING);
}

void VideoView::pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
    emit(EventType::PAUSED);
}

void VideoView::resume() {
    if (paused_) play();
}

void VideoView::stop() {
    if (!playing_ && !paused_) return;
    playing_ = false;
    paused_ = false;
    played_ = 0;
    emit(EventType::STOPPED);
}

void VideoView::update(float dt) {
    if (!playing_) return;
    played_ += dt;
    // The small margin absorbs float rounding: a sum of 2.999995 already completes a 3 second
    // clip.
    if (played_ + 1e-5f < duration_) return;
    playing_ = false;
    emit(EventType::COMPLETED);
}

void VideoView::draw(Renderer& renderer, const AffineTransform& transform, float alpha) {
    const int a = int(std::lround(clampf(alpha, 0, 1) * 255));
    if (a > 0) renderer.drawRect(contentSize_, transform, Color4B(16, 16, 20, uint8_t(a)));
}

}  // namespace engine

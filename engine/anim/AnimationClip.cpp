/*
 * Evaluates clips: curve values at a time, playing time mapped to clip time, and the events passed
 * between two playing times. Sampling relies on ascending key times, and in-order event delivery
 * on sorted events, so Finish has to run once a clip's events are filled in.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vec4 Blend(CurveProperty property, const Vec4& a, const Vec4& b, float t) {
  if (property == CurveProperty::Rotation) {
    const Quat q = SlerpRotation(Quat(a.w, a.x, a.y, a.z), Quat(b.w, b.x, b.y, b.z), t);
    return Vec4(q.x, q.y, q.z, q.w);
  }
  return a + (b - a) * t;
}

}  // namespace

Quat SlerpRotation(const Quat& a, const Quat& b, float t) {
  float d = glm::dot(a, b);
  // q and -q are the same rotation, so a negative dot product is flipped to take the shorter arc.
  // This also brings d into 0..1 for unit quaternions.
  const float sign = d < 0.0f ? -1.0f : 1.0f;
  d *= sign;
  const float ka = 1.0904f + d * (-3.2452f + d * (3.55645f - d * 1.43519f));
  const float kb = 0.848013f + d * (-1.06021f + d * 0.215638f);
  const float k = ka * (t - 0.5f) * (t - 0.5f) + kb;
  // The correction is zero at t = 0, 0.5 and 1, so both ends and the middle stay exact.
  const float u = t + t * (t - 0.5f) * (t - 1.0f) * k;
  return glm::normalize(a * (1.0f - u) + b * (u * sign));
}

Vec4 AnimationCurve::Sample(float time) const {
  if (times.empty()) return Vec4(0.0f);
  if (time <= times.front()) return values.front();
  if (time >= times.back()) return values.back();
  // Finds the first key after time. The two tests above guarantee that there is one and that it
  // has a key before it, so i - 1 is valid. Of two keys at the same time within the curve, the
  // later one counts from that time on.
  const auto next = std::upper_bound(times.begin(), times.end(), time);
  const auto i = static_cast<std::size_t>(next - times.begin());
  // Active flags have no in-between.
  if (interpolation == Interpolation::Step || property == CurveProperty::Active)
    return values[i - 1];
  const float span = times[i] - times[i - 1];
  const float t = span > 0.0f ? (time - times[i - 1]) / span : 1.0f;
  return Blend(property, values[i - 1], values[i], t);
}

float AnimationClip::LocalTime(double playTime, bool loop) const {
  if (length <= 0.0f) return 0.0f;
  if (!loop) return static_cast<float>(std::clamp(playTime, 0.0, static_cast<double>(length)));
  // fmod keeps the sign of its input: with a length of 2, time 5 gives 1, and -0.5 gives -0.5,
  // which is moved up to 1.5.
  double local = std::fmod(playTime, static_cast<double>(length));
  if (local < 0) local += length;
  return static_cast<float>(local);
}

void AnimationClip::ForEachEventBetween(
    double from, double to, bool loop, const std::function<void(const AnimationEvent&)>& fn) const {
  if (events.empty() || to <= from) return;
  const double len = length;
  if (!loop || len <= 0.0) {
    // The window that reached the end has already given the end events, so one starting there or
    // later gives none. With a length of 2, [1.9, 2.05) sends an event at 2 and the next window
    // sends nothing.
    if (from > len || (from == len && len > 0.0)) return;
    for (const AnimationEvent& e : events) {
      const double t = e.time;
      if (t >= from && (t < to || (to >= len && t >= len))) fn(e);
    }
    return;
  }
  // Each loop the window touches, in order, so a long frame still gives every event once.
  // From the loop before, for an event at the very end of a loop that the window starts on.
  const auto firstLoop = std::max(0LL, static_cast<long long>(std::floor(from / len)) - 1);
  const auto lastLoop = static_cast<long long>(std::floor(to / len));
  for (long long loopIndex = firstLoop; loopIndex <= lastLoop; ++loopIndex) {
    const double base = static_cast<double>(loopIndex) * len;
    for (const AnimationEvent& e : events) {
      const double t = base + e.time;
      if (t >= from && t < to) fn(e);
    }
  }
}

void AnimationClip::Finish(bool lengthGiven) {
  // Stable, so events at the same time keep the order they were added in.
  std::stable_sort(
      events.begin(), events.end(),
      [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  if (lengthGiven) return;
  float end = 0.0f;
  for (const AnimationCurve& curve : curves) {
    if (!curve.times.empty()) end = std::max(end, curve.times.back());
  }
  for (const AnimationEvent& e : events) end = std::max(end, e.time);
  length = end;
}

}  // namespace engine

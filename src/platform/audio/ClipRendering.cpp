// Rendering a synthesised clip's samples: on the thread that first reads them, or ahead on one
// worker thread, shortest clips first (a tap is ready long before a piece of music), each once.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <queue>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDecoders.h"

struct AudioClip::Rendering {
  enum class Stage { Idle, Queued, Running, Ready };
  std::shared_ptr<const SynthRecipe> recipe;  // dropped once rendered
  size_t size = 0;                            // samples, for the worker's order
  std::mutex mutex;
  std::condition_variable finished;
  Stage stage = Stage::Idle;
  std::atomic<bool> ready{false};
  std::vector<int16_t> samples;

  // Renders unless another thread has begun; true when this thread is to render.
  bool Claim() {
    std::lock_guard lock(mutex);
    if (stage == Stage::Running || stage == Stage::Ready) return false;
    stage = Stage::Running;
    return true;
  }
  void Run() {
    RenderSynthRecipe(*recipe, samples);
    std::lock_guard lock(mutex);
    recipe.reset();
    stage = Stage::Ready;
    ready.store(true, std::memory_order_release);
    finished.notify_all();
  }
};

namespace {
using Rendering = AudioClip::Rendering;

struct Shorter {
  bool operator()(const std::shared_ptr<Rendering>& a, const std::shared_ptr<Rendering>& b) const {
    return a->size > b->size;
  }
};

// The worker and its queue. Never freed: the thread waits on them until the process ends.
class Worker {
 public:
  void Queue(std::shared_ptr<Rendering> rendering) {
    std::lock_guard lock(mutex_);
    queue_.push(std::move(rendering));
    if (!started_) {
      started_ = true;
      std::thread([this] { Loop(); }).detach();
    }
    wake_.notify_one();
  }

 private:
  void Loop() {
    for (;;) {
      std::shared_ptr<Rendering> next;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return !queue_.empty(); });
        next = queue_.top();
        queue_.pop();
      }
      if (next->Claim()) next->Run();
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::priority_queue<std::shared_ptr<Rendering>, std::vector<std::shared_ptr<Rendering>>, Shorter> queue_;
  bool started_ = false;
};

Worker& TheWorker() {
  static Worker& worker = *new Worker;
  return worker;
}
}  // namespace

std::shared_ptr<AudioClip::Rendering> AudioClip::RenderingOf(std::shared_ptr<const SynthRecipe> recipe,
                                                            size_t samples) {
  auto rendering = std::make_shared<Rendering>();
  rendering->recipe = std::move(recipe);
  rendering->size = samples;
  return rendering;
}

bool AudioClip::ready() const { return !rendering_ || rendering_->ready.load(std::memory_order_acquire); }

const std::vector<int16_t>& AudioClip::Samples() const {
  if (!rendering_) return samples;
  Rendering& r = *rendering_;
  if (r.ready.load(std::memory_order_acquire)) return r.samples;
  if (r.Claim()) {
    r.Run();
  } else {
    std::unique_lock lock(r.mutex);
    r.finished.wait(lock, [&r] { return r.stage == Rendering::Stage::Ready; });
  }
  return r.samples;
}

void AudioClip::RenderAhead() const {
  if (!rendering_) return;
  {
    std::lock_guard lock(rendering_->mutex);
    if (rendering_->stage != Rendering::Stage::Idle) return;
    rendering_->stage = Rendering::Stage::Queued;
  }
  TheWorker().Queue(rendering_);
}

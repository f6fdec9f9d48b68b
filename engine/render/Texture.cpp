#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "engine/render/ProceduralTextures.h"

namespace engine {
namespace {
std::atomic<uint64_t> nextTextureId{1};
// Never destroyed: cached objects die during static destruction and still report here.
struct DestroyedList {
  std::mutex mutex;
  std::vector<uint64_t> ids;
};
DestroyedList& Destroyed() {
  static auto* list = new DestroyedList;
  return *list;
}
// A background worker may make textures while the main thread asks for them: the maps are
// guarded, generators run unlocked, and a name being made is waited for, never made twice.
struct Registry {
  std::recursive_mutex mutex;  // registering the defaults registers through the public calls
  std::condition_variable_any oneMade;
  std::map<std::string, Textures::Generator, std::less<>> generators;
  std::map<std::string, TextureRef, std::less<>> made;
  std::set<std::string, std::less<>> making;
  std::set<std::string, std::less<>> reportedMissing;
  bool defaultsRegistered = false;
};
// Locked, with the built-in generators registered.
struct LockedRegistry {
  Registry& r;
  std::unique_lock<std::recursive_mutex> lock;
  LockedRegistry() : r(Instance()), lock(r.mutex) {
    if (!r.defaultsRegistered) {
      r.defaultsRegistered = true;
      ProceduralTextures::RegisterDefaults();
    }
  }
  static Registry& Instance() {
    static Registry registry;
    return registry;
  }
};
uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string name, Remaker remake)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      data_(std::move(rgba)),
      name_(std::move(name)),
      id_(nextTextureId++),
      remake_(std::move(remake)) {
  data_.resize(ByteCount(), 255);
}

std::shared_ptr<Texture> Texture::Coverage(int width, int height, std::vector<uint8_t> alpha,
                                           std::string name, Remaker remake) {
  auto t =
      std::make_shared<Texture>(1, 1, std::vector<uint8_t>{}, std::move(name), std::move(remake));
  t->width_ = std::max(1, width), t->height_ = std::max(1, height), t->channels_ = 1;
  t->data_ = std::move(alpha);
  t->data_.resize(t->ByteCount(), 0);
  return t;
}

Texture::~Texture() {
  DestroyedList& d = Destroyed();
  std::lock_guard lock(d.mutex);
  d.ids.push_back(id_);
}

size_t Texture::ByteCount() const {
  return static_cast<size_t>(width_) * height_ * channels_;
}

const std::vector<uint8_t>& Texture::Held() const {
  if (data_.empty()) {
    data_ = remake_();
    // A remaker that no longer makes this size still leaves an image of the promised size.
    data_.resize(ByteCount(), channels_ == 1 ? 0 : 255);
  }
  return data_;
}

const std::vector<uint8_t>& Texture::pixels() const {
  if (channels_ == 4) return Held();
  if (expanded_.empty()) {
    const std::vector<uint8_t>& alpha = Held();
    expanded_.assign(alpha.size() * 4, 255);
    for (size_t i = 0; i < alpha.size(); ++i) expanded_[i * 4 + 3] = alpha[i];
  }
  return expanded_;
}

const std::vector<uint8_t>& Texture::coverage() const {
  return Held();
}

void Texture::ReleasePixels() const {
  std::vector<uint8_t>().swap(expanded_);  // made again from the alpha at will
  if (remake_) std::vector<uint8_t>().swap(data_);
}

Color Texture::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const size_t i = static_cast<size_t>(y) * width_ + x;
  if (channels_ == 1) return {1, 1, 1, Held()[i] / 255.f};
  const uint8_t* p = &Held()[i * 4];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::TakeDestroyedIds(std::vector<uint64_t>& out) {
  DestroyedList& d = Destroyed();
  std::lock_guard lock(d.mutex);
  out.insert(out.end(), d.ids.begin(), d.ids.end());
  d.ids.clear();
}

TextureCanvas::TextureCanvas(int w, int h, Color fill)
    : width(std::max(1, w)), height(std::max(1, h)), rgba(static_cast<size_t>(width) * height * 4) {
  FillRect(0, 0, width, height, fill);
}
void TextureCanvas::Set(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
}
Color TextureCanvas::Get(int x, int y) const {
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}
void TextureCanvas::FillRect(int x0, int y0, int x1, int y1, Color c) {
  x0 = std::max(0, x0), y0 = std::max(0, y0), x1 = std::min(width, x1), y1 = std::min(height, y1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) Set(x, y, c);
}
TextureRef TextureCanvas::Finish(std::string name) && {
  return std::make_shared<Texture>(width, height, std::move(rgba), std::move(name));
}

void Textures::Register(std::string name, Generator generator) {
  LockedRegistry locked;
  Registry& r = locked.r;
  // A new generator replaces the old one and what it made, so the next Get shows the new look.
  for (auto it = r.made.begin(); it != r.made.end();) {
    bool covered = name.ends_with(':') ? it->first.starts_with(name) : it->first == name;
    it = covered ? r.made.erase(it) : std::next(it);
  }
  r.generators[std::move(name)] = std::move(generator);
}

TextureRef Textures::Get(std::string_view name) {
  LockedRegistry locked;
  Registry& r = locked.r;
  for (;;) {
    if (auto it = r.made.find(name); it != r.made.end()) return it->second;
    if (!r.making.count(name)) break;
    r.oneMade.wait(locked.lock);  // another thread is making it
  }
  const Generator* gen = nullptr;
  if (auto it = r.generators.find(name); it != r.generators.end()) {
    gen = &it->second;
  } else if (size_t colon = name.find(':'); colon != std::string_view::npos) {
    if (auto p = r.generators.find(name.substr(0, colon + 1)); p != r.generators.end())
      gen = &p->second;
  }
  const std::string key(name);
  TextureRef made;
  if (gen) {
    const Generator generator = *gen;  // registering may change the map while it runs
    r.making.insert(key);
    locked.lock.unlock();
    made = generator(key);
    locked.lock.lock();
    r.making.erase(key);
    r.oneMade.notify_all();
    if (made) {
      // Generators are pure: the same name makes the same pixels, so a released copy can be
      // remade. The texture is new here and not yet shared.
      std::const_pointer_cast<Texture>(made)->SetRemaker(
          [generator, key]() -> std::vector<uint8_t> {
            TextureRef again = generator(key);
            return again ? again->pixels() : std::vector<uint8_t>();
          });
      r.made.emplace(key, made);
      return made;
    }
  }
  if (r.reportedMissing.emplace(key).second)
    Log::Warning("No texture can be made for the name '" + key + "'");
  return nullptr;
}

bool Textures::Has(std::string_view name) {
  LockedRegistry locked;
  Registry& r = locked.r;
  if (r.made.count(name) || r.generators.count(name)) return true;
  size_t colon = name.find(':');
  return colon != std::string_view::npos && r.generators.count(name.substr(0, colon + 1));
}

TextureRef Textures::White() {
  static TextureRef white =
      std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255}, "White");
  return white;
}

}  // namespace engine

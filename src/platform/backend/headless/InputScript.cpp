/*
 * Turns script text into steps without running any of them. Read loads a file and hands its text
 * to Parse, which splits each line into words and has ParseLine fill one step or give a reason. A
 * bad line adds a message and parsing goes on, so the good steps around it are still appended; the
 * returned bool tells whether the list is complete.
 */
#include "platform/backend/headless/InputScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <type_traits>

namespace {
constexpr size_t kMaxScriptBytes = 1u << 20;

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  // Without a '#', find gives npos and substr keeps the whole line.
  std::istringstream in(line.substr(0, line.find('#')));
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

template <class T>
bool Number(const std::string& text, T& out) {
  // from_chars stops at the first character that does not fit, so the end check refuses "12px",
  // and "1.5" where a whole number is wanted.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  // from_chars also reads "inf" and "nan", which are no use as positions.
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
  return true;
}

// Fills `step` from the words of one line, or returns why it cannot.
std::string ParseLine(const std::vector<std::string>& w, ScriptStep& step) {
  using Kind = ScriptStep::Kind;
  // Needs at least one word; Parse skips empty lines before calling.
  const std::string& verb = w[0];
  auto point = [&](Kind kind) -> std::string {
    step.kind = kind;
    if (w.size() != 3) return verb + " needs X and Y";
    if (!Number(w[1], step.at.x) || !Number(w[2], step.at.y)) return verb + " needs numbers, not '" + w[1] + " " + w[2] + "'";
    return "";
  };
  auto bare = [&](Kind kind) -> std::string {
    step.kind = kind;
    return w.size() == 1 ? "" : verb + " takes nothing after it";
  };
  if (verb == "frames") {
    step.kind = Kind::Frames;
    if (w.size() != 2 || !Number(w[1], step.frames) || step.frames < 0 || step.frames > InputScript::kMaxFrames)
      return "frames needs a whole number from 0 to " + std::to_string(InputScript::kMaxFrames);
    return "";
  }
  if (verb == "press") return point(Kind::Press);
  if (verb == "move") return point(Kind::Move);
  if (verb == "press-world") return point(Kind::PressWorld);
  if (verb == "move-world") return point(Kind::MoveWorld);
  if (verb == "release") return bare(Kind::Release);
  if (verb == "back") return bare(Kind::Back);
  if (verb == "dump") {
    step.kind = Kind::Dump;
    if (w.size() > 2) return "dump takes at most a file name";
    if (w.size() == 2) step.file = w[1];
    return "";
  }
  return "unknown step '" + verb + "'";
}
}  // namespace

bool InputScript::Parse(const std::string& text, const std::string& label, std::vector<ScriptStep>& steps,
                        std::vector<std::string>& errors) {
  // The caller's list may already hold errors, so success means that none were added here.
  size_t errorsBefore = errors.size();
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Blank and comment lines count too, so messages give the line as an editor shows it.
    ++number;
    auto words = Words(line);
    if (words.empty()) continue;
    ScriptStep step;
    step.line = number;
    std::string error = ParseLine(words, step);
    if (error.empty()) steps.push_back(step);
    else errors.push_back(label + ":" + std::to_string(number) + ": " + error);
  }
  return errors.size() == errorsBefore;
}

bool InputScript::Read(const std::string& path, std::vector<ScriptStep>& steps, std::vector<std::string>& errors) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.push_back(path + ": cannot be opened");
    return false;
  }
  // Asks for one byte over the limit: 1,048,576 bytes pass, while a longer file fills the extra
  // byte and is refused without reading the rest.
  std::string text(kMaxScriptBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxScriptBytes) {
    errors.push_back(path + ": larger than 1 MB");
    return false;
  }
  return Parse(text, path, steps, errors);
}

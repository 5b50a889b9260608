/*
 * Turns a call into one line of text, logs it with the service's name in front and keeps it
 * without that name. Both recording methods end in Keep, so the log and the list have the same
 * order.
 */
#include "platform/analytics/CallRecorder.h"

#include "platform/core/Debug.h"

namespace {
// Arguments are joined unquoted: "Show" with none gives "Show()".
std::string Format(std::string_view operation, std::initializer_list<std::string_view> arguments) {
  std::string line(operation);
  line += '(';
  bool first = true;
  for (std::string_view argument : arguments) {
    if (!first) line += ", ";
    line += argument;
    first = false;
  }
  return line + ')';
}
}  // namespace

CallRecorder::CallRecorder(std::string serviceName) : service(std::move(serviceName)) {}

void CallRecorder::Record(std::string_view operation, std::initializer_list<std::string_view> arguments) {
  Keep(Format(operation, arguments));
}

bool CallRecorder::RecordQuery(std::string_view operation, std::initializer_list<std::string_view> arguments,
                               bool answer) {
  // The answer becomes part of the line, as in "IsReady(video) = true".
  Keep(Format(operation, arguments) + (answer ? " = true" : " = false"));
  return answer;
}

void CallRecorder::Keep(std::string line) {
  Debug::Log(service + " stand-in: " + line);
  lines.push_back(std::move(line));
}

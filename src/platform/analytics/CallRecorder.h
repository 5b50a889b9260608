#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The memory of a service stand-in: every call as one line "Operation(arg1, arg2)", with
// " = answer" for queries, kept in order for tests and written to the debug log.
class CallRecorder {
 public:
  explicit CallRecorder(std::string service);

  void Record(std::string_view operation, std::initializer_list<std::string_view> arguments = {});
  // Records a query and passes its answer through.
  bool RecordQuery(std::string_view operation, std::initializer_list<std::string_view> arguments, bool answer);
  const std::vector<std::string>& calls() const { return lines; }

 private:
  void Keep(std::string line);
  std::string service;
  std::vector<std::string> lines;
};

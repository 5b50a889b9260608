#include "platform/core/ProcessValue.h"

namespace {
struct List {
  ProcessValues::Entry* first = nullptr;
  ProcessValues::Entry* last = nullptr;
};
// Never freed: values made at static initialisation leave the list during exit in any order.
List& Values() {
  static auto* list = new List;
  return *list;
}
}  // namespace

ProcessValues::Entry::Entry() {
  List& list = Values();
  previous_ = list.last;
  (previous_ ? previous_->next_ : list.first) = this;
  list.last = this;
}

ProcessValues::Entry::~Entry() {
  List& list = Values();
  (previous_ ? previous_->next_ : list.first) = next_;
  (next_ ? next_->previous_ : list.last) = previous_;
}

void ProcessValues::ResetAll() {
  for (Entry* value = Values().first; value; value = value->next_) value->Reset();
}

#pragma once

#include <string>

using Display = struct _XDisplay;

namespace desktop {

// A reader of the CLIPBOARD on a connection of its own, taking each step only when told.
class Requestor {
 public:
  Requestor();
  ~Requestor();
  Requestor(const Requestor&) = delete;
  Requestor& operator=(const Requestor&) = delete;

  void request(const std::string& type);
  // The type of what the owner has put into the answer property, empty while there is none.
  std::string answerType();
  // Deleting the answer asks an incremental transfer for its next chunk.
  void take();
  // Whether another client, an owner in the middle of a transfer, follows its window's events.
  bool followed();

 private:
  unsigned long atom(const std::string& name);
  Display* display_;
  unsigned long window_;
};

}  // namespace desktop

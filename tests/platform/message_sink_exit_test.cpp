// A message shown while the program exits (a cache that saves itself from a static object's
// destructor) reaches the sink even after the statics made during the run are gone.
#include <gtest/gtest.h>

#include "platform/messages/Message.h"

namespace message_sink_exit_test {

// Made before main, so destroyed after every function-local static the run creates.
struct SaysGoodbyeAtExit {
  ~SaysGoodbyeAtExit() { platform::ShowMessage("the test program exits"); }
};
SaysGoodbyeAtExit g_goodbye;

TEST(MessageSinkAtExit, AMessageShownDuringExitIsSafe) {
  // The first use makes the sink's storage; the program's exit then shows a message after it.
  platform::ShowMessage("first message");
  SUCCEED();
}

}  // namespace message_sink_exit_test

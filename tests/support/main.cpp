#include <gmock/gmock.h>

#include "engine/base/log.h"

namespace {

// A fault that the frame loop survived fails the test in which it happened, unless the test took it.
class FailOnFaults : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { Log::TakeProblems(); }

  void OnTestEnd(const testing::TestInfo&) override {
    for (const std::string& fault : Log::TakeFaults()) ADD_FAILURE() << fault;
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FailOnFaults);
  return RUN_ALL_TESTS();
}

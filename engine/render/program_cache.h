#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

namespace Render {

// The shader programs as the driver linked them in an earlier run, so that this one need not compile them
// again: a driver can take longer to compile one than to draw a frame. A stored copy that is missing,
// damaged, or made by another driver or from other sources is passed over, and replaced once every program
// has been linked. Needs the GL context current.
class ProgramCache {
 public:
  explicit ProgramCache(std::filesystem::path file);  // an empty path keeps nothing
  ~ProgramCache();

  // A linked program of these sources, loaded or compiled. Throws std::runtime_error if the driver cannot
  // build it.
  unsigned Link(const std::string& vertexShader, const std::string& fragmentShader);
  // Stores, in the background, the programs linked so far, if any of them had to be compiled, and lets the
  // shared vertex shader and the driver's compiler go. Nothing else is kept, so call it once all are; the
  // cache calls it itself at the end, for a run that ended sooner.
  void Save();

 private:
  struct Entry {
    std::string sources;
    uint32_t format = 0;
    std::string binary;
    bool used = false;  // by this run
  };

  void Load();
  unsigned LoadProgram(Entry& entry);
  unsigned Compile(const std::string& vertexShader, const std::string& fragmentShader);
  void ReleaseShader();

  std::filesystem::path file_;
  std::string driver_;  // who made the binaries: they suit no other
  std::vector<Entry> entries_;
  bool changed_ = false;
  std::future<void> saving_;
  unsigned vertexShader_ = 0;  // compiled, until every program is linked
  std::string vertexSource_;
};

}  // namespace Render

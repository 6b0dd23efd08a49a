/*
 * Builds GL programs from pairs of shader sources and keeps the driver's linked binaries in one
 * file between runs. The constructor reads that file into entries_ if the driver's name matches.
 * Link then tries a stored binary first and compiles only when there is none or it is refused.
 * Save drops what this run did not use and writes the rest on another thread. An empty file_ turns
 * the storing off but leaves compiling as it is.
 */
#include "engine/render/program_cache.h"

#include <GLES3/gl3.h>

#include <stdexcept>
#include <utility>

#include "engine/content/bytes.h"
#include "engine/storage/files.h"

namespace Render {
namespace {

// Load and Save share this tag, and the fields must be read in the order and types they are
// written.
constexpr std::string_view kTag = "pelquin programs 1\n";

// A null string still adds its newline, so the four parts keep their places.
std::string DriverName() {
  std::string name;
  for (const GLenum part : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION}) {
    if (const auto* text = reinterpret_cast<const char*>(glGetString(part))) name += text;
    name += '\n';
  }
  return name;
}

bool IsLinked(GLuint program) {
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  return linked == GL_TRUE;
}

// Compile errors are not looked at here: a shader that failed makes the link fail, which Compile
// checks.
GLuint CompileShader(GLenum kind, const std::string& source) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  return shader;
}

}  // namespace

ProgramCache::ProgramCache(std::filesystem::path file) : file_(std::move(file)) {
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  if (formats <= 0) file_.clear();  // the driver gives nothing back to keep
  if (file_.empty()) return;
  // Must come before Load, which compares the stored name with it.
  driver_ = DriverName();
  Load();
}

// Save makes GL calls, so the context must still be current here.
ProgramCache::~ProgramCache() {
  Save();
  if (saving_.valid()) saving_.wait();
}

void ProgramCache::Load() {
  const std::optional<std::string> bytes = ReadFile(file_);
  if (!bytes) return;
  try {
    Baked::ByteReader in(*bytes, kTag);
    if (in.GetText() != driver_) return;
    for (auto count = in.Get<uint32_t>(); count > 0; --count) {
      Entry entry;
      entry.sources = in.GetText();
      entry.format = in.Get<uint32_t>();
      entry.binary = in.GetText();
      entries_.push_back(std::move(entry));
    }
  } catch (const std::runtime_error&) {
    entries_.clear();  // damaged: everything is compiled afresh
  }
}

unsigned ProgramCache::Link(const std::string& vertexShader, const std::string& fragmentShader) {
  // The null byte keeps the pair apart: without it "ab" + "c" and "a" + "bc" would give the same
  // key.
  const std::string sources = vertexShader + '\0' + fragmentShader;
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
    if (entry->sources != sources) continue;
    if (const GLuint program = LoadProgram(*entry)) return program;
    // The driver turned it down, perhaps after an update that kept its name.
    entries_.erase(entry);
    // The erase made the iterator invalid, so the loop must end here.
    break;
  }
  const GLuint program = Compile(vertexShader, fragmentShader);
  if (file_.empty()) return program;
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return program;
  Entry& entry = entries_.emplace_back(Entry{.sources = sources, .binary = std::string(length, '\0')});
  GLenum format = 0;
  glGetProgramBinary(program, length, &length, &format, entry.binary.data());
  // The driver sets length to what it wrote: if 100 bytes were asked for and 90 came, the last 10
  // are cut.
  entry.binary.resize(std::max(length, 0));
  entry.format = format;
  // Without this Save would drop the new entry.
  entry.used = true;
  changed_ = true;
  return program;
}

// Every program shares one vertex shader: each compiled anew would keep a copy of its own in the driver.
unsigned ProgramCache::Compile(const std::string& vertexShader, const std::string& fragmentShader) {
  if (!vertexShader_ || vertexSource_ != vertexShader) {
    ReleaseShader();
    vertexShader_ = CompileShader(GL_VERTEX_SHADER, vertexShader);
    vertexSource_ = vertexShader;
  }
  const GLuint program = glCreateProgram();
  const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentShader);
  glAttachShader(program, vertexShader_);
  glAttachShader(program, fragment);
  // Only marks it for deletion: it lives on while attached to the program.
  glDeleteShader(fragment);
  // Has to be set before linking to have effect.
  if (!file_.empty()) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(program);
  // While attached, the shared shader would outlive its deletion in ReleaseShader.
  glDetachShader(program, vertexShader_);
  if (!IsLinked(program)) {
    glDeleteProgram(program);
    throw std::runtime_error("the graphics driver cannot build OpenGL ES 3.0 shaders");
  }
  return program;
}

// Clearing both makes the next Compile build the shader again, so Link still works after a Save.
void ProgramCache::ReleaseShader() {
  if (vertexShader_) glDeleteShader(vertexShader_);
  vertexShader_ = 0;
  vertexSource_.clear();
}

unsigned ProgramCache::LoadProgram(Entry& entry) {
  const GLuint program = glCreateProgram();
  glProgramBinary(program, entry.format, entry.binary.data(), static_cast<GLsizei>(entry.binary.size()));
  if (!IsLinked(program)) {
    glDeleteProgram(program);
    return 0;
  }
  entry.used = true;
  return program;
}

void ProgramCache::Save() {
  ReleaseShader();
  // Once every program is linked, nothing more is compiled: the driver's compiler can give back what it
  // keeps, several MB, and builds it again should it ever be needed.
  glReleaseShaderCompiler();
  // When every program came from the file nothing is written, and unused entries stay in it.
  // Resetting the flag keeps the destructor from writing the same again.
  if (!std::exchange(changed_, false) || file_.empty()) return;
  Baked::ByteWriter out;
  out.PutText(driver_);
  // Comes before the count is written: of 5 entries with 2 unused, the file says 3.
  std::erase_if(entries_, [](const Entry& entry) { return !entry.used; });
  out.Put<uint32_t>(entries_.size());
  for (const Entry& entry : entries_) {
    out.PutText(entry.sources);
    out.Put(entry.format);
    out.PutText(entry.binary);
  }
  // An earlier write must end before the next starts, as both go to the same file.
  if (saving_.valid()) saving_.wait();
  // Only a cache: where it cannot be written the programs are compiled again next time.
  saving_ = std::async(std::launch::async,
                       [file = file_, bytes = out.Seal(kTag)] { WriteFileSafely(file, bytes); });
}

}  // namespace Render

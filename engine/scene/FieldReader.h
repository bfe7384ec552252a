#pragma once

#include <string>

namespace engine {

class RefBase;

// What a designer field needs while it is read from a scene file: a place to report a fault (the
// reader adds the file, object path and field) and a way to resolve a reference once every object
// of the file exists.
class FieldReader {
 public:
  virtual ~FieldReader() = default;
  virtual void fail(const std::string& message) = 0;
  // `path` is a scene path ("Root/Child"), or "prefab:Name" for a template; `componentType`
  // narrows a component reference to one registered type.
  // The field (or list index, "[2]") being read, for the messages; nested for records and lists.
  virtual void enterField(const std::string& name) = 0;
  virtual void leaveField() = 0;
  // `componentType` narrows a component reference to one registered type, and `method` (for
  // event targets) to the first component that can be called by that name.
  virtual void resolveLater(RefBase& ref, const std::string& path, const std::string& componentType,
                            const std::string& method = {}) = 0;
};

}  // namespace engine

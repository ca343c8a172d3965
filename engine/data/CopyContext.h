#pragma once
// CopyContext: how copied field values remap references into the copy.
namespace fr {

class Object;

class CopyContext {
 public:
  virtual ~CopyContext() = default;
  // The copy of `original` when it is part of what is being copied, else `original` itself.
  virtual Object* Remap(Object* original) const { return original; }
};

}  // namespace fr

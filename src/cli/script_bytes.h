// A script to check, held whole in memory of its own. Checking a large script
// reads it once and walks it once; on a virtual machine the page faults of
// an ordinary buffer (one per 4 KiB) cost more than the walk itself, so the
// bytes go into anonymous memory the system may back with huge pages.
#pragma once

#include <cstddef>
#include <string_view>

namespace orvex::cli {

class ScriptBytes {
public:
    // Room for up to `capacity` bytes; only the pages written to take memory.
    explicit ScriptBytes(std::size_t capacity);
    ~ScriptBytes();
    ScriptBytes(const ScriptBytes&) = delete;
    ScriptBytes& operator=(const ScriptBytes&) = delete;

    char* data() { return data_; }
    std::size_t capacity() const { return capacity_; }
    void set_size(std::size_t size) { size_ = size; }  // at most capacity()
    std::string_view view() const { return {data_, size_}; }

private:
    char* data_ = nullptr;
    void* mapping_ = nullptr;
    std::size_t mapping_size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

}  // namespace orvex::cli

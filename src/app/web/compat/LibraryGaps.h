// Pieces of the C++20 library that the web compiler's libc++ (LLVM 14) lacks and the game uses: decimal
// conversions of floating-point numbers (<charconv>), the atomic shared pointer (<atomic>) and the joining
// thread (<thread>). The web build includes this header ahead of every source; each piece behaves as the
// standard describes for the uses the game makes of it. The page is built without threads and runs the game
// on one: the atomic pointer needs no lock, and a jthread runs its function to the end on the thread that
// starts it (work shared out over helper threads is then all done by the first).
#pragma once

#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

namespace std {

namespace library_gaps {

template <class T>
T Read(const char* text, char** end);
template <>
inline float Read<float>(const char* text, char** end) {
  return std::strtof(text, end);
}
template <>
inline double Read<double>(const char* text, char** end) {
  return std::strtod(text, end);
}

inline to_chars_result Copy(char* first, char* last, const char* text, int length) {
  if (length < 0 || length > last - first) return {last, errc::value_too_large};
  std::memcpy(first, text, static_cast<size_t>(length));
  return {first + length, errc()};
}

// The shortest "%.*g" text that reads back as `value`, as to_chars without a format writes it.
template <class T>
to_chars_result Shortest(char* first, char* last, T value) {
  char text[64];
  int length = 0;
  for (int precision = 1; precision <= 17; ++precision) {
    length = std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
    if (Read<T>(text, nullptr) == value) break;
  }
  return Copy(first, last, text, length);
}

// The shortest fixed-point text that reads back as `value`.
inline to_chars_result ShortestFixed(char* first, char* last, double value) {
  char text[400];
  int length = 0;
  for (int decimals = 0; decimals <= 340; ++decimals) {
    length = std::snprintf(text, sizeof text, "%.*f", decimals, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  return Copy(first, last, text, length);
}

// from_chars reads "[-]digits[.digits][e[+-]digits]", "inf", "infinity" or "nan" with no leading space or
// '+'.
template <class T>
from_chars_result ReadDecimal(const char* first, const char* last, T& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' || *p == 'I' ||
                     *p == 'n' || *p == 'N'))
    return {first, errc::invalid_argument};
  if (last - p > 1 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    // strtod would read hexadecimal; from_chars in the general format reads the "0" alone.
    value = first[0] == '-' ? T(-0.0) : T(0);
    return {p + 1, errc()};
  }
  const std::string copy(first, last);
  char* end = nullptr;
  errno = 0;
  const T read = Read<T>(copy.c_str(), &end);
  if (end == copy.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - copy.c_str());
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = read;
  return {stop, errc()};
}

}  // namespace library_gaps

inline to_chars_result to_chars(char* first, char* last, float value) {
  return library_gaps::Shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return library_gaps::Shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  if (format == chars_format::fixed) return library_gaps::ShortestFixed(first, last, value);
  return library_gaps::Shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
  char text[400];
  const char* pattern = format == chars_format::fixed        ? "%.*f"
                        : format == chars_format::scientific ? "%.*e"
                                                             : "%.*g";
  const int length = std::snprintf(text, sizeof text, pattern, precision, value);
  return library_gaps::Copy(first, last, text, length);
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return library_gaps::ReadDecimal(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return library_gaps::ReadDecimal(first, last, value);
}

}  // namespace std

template <class T>
struct std::atomic<std::shared_ptr<T>> {
  atomic() noexcept = default;
  atomic(const atomic&) = delete;
  atomic& operator=(const atomic&) = delete;

  std::shared_ptr<T> load(std::memory_order = std::memory_order_seq_cst) const noexcept { return value_; }
  void store(std::shared_ptr<T> desired, std::memory_order = std::memory_order_seq_cst) noexcept {
    value_ = std::move(desired);
  }
  bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired,
                             std::memory_order = std::memory_order_seq_cst) noexcept {
    return compare_exchange_strong(expected, std::move(desired));
  }
  bool compare_exchange_strong(std::shared_ptr<T>& expected, std::shared_ptr<T> desired,
                               std::memory_order = std::memory_order_seq_cst) noexcept {
    if (value_ == expected) {
      value_ = std::move(desired);
      return true;
    }
    expected = value_;
    return false;
  }

 private:
  std::shared_ptr<T> value_;
};

namespace std {

class jthread {
 public:
  jthread() noexcept = default;
  template <class Function, class... Args>
  explicit jthread(Function&& function, Args&&... args) {
    std::invoke(std::forward<Function>(function), std::forward<Args>(args)...);
  }
  jthread(jthread&&) noexcept = default;
  jthread& operator=(jthread&&) noexcept = default;
  jthread(const jthread&) = delete;
  jthread& operator=(const jthread&) = delete;

  bool joinable() const noexcept { return false; }
  void join() {}
};

}  // namespace std

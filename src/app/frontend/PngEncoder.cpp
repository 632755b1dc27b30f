/*
 * Encodes RGBA pixels as a complete PNG in memory. EncodePng replaces each byte by its difference
 * from the same channel one pixel to the left, which turns flat areas into runs of zeros. Deflate
 * then packs these with fixed Huffman codes, looking only for repeats of the preceding byte, and
 * Chunk frames the result with a length and a checksum. This finds fewer matches than a full
 * search but needs no history tables.
 */
#include "app/frontend/PngEncoder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace app::frontend {
namespace {

constexpr int kBytesPerPixel = 4;
constexpr std::uint8_t kSubFilter = 1;
// Deflate's own limits for the length of a match; Run has no code for anything outside them.
constexpr int kMinRun = 3;
constexpr int kMaxRun = 258;

std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    // The CRC-32 polynomial in its reflected form, which is why the bits leave at the low end.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

// PNG's CRC starts with all bits set and is inverted at the end. The table is built once, on the
// first call.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  static const std::array<std::uint32_t, 256> table = MakeCrcTable();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(const std::vector<std::uint8_t>& data) {
  constexpr std::uint32_t kModulus = 65521;
  constexpr std::size_t kBlock = 5552;  // the most bytes before the sums can overflow 32 bits
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (std::size_t begin = 0; begin < data.size(); begin += kBlock) {
    const std::size_t end = std::min(data.size(), begin + kBlock);
    for (std::size_t i = begin; i < end; ++i) {
      a += data[i];
      b += a;
    }
    // Reducing once per block instead of once per byte saves most of the divisions.
    a %= kModulus;
    b %= kModulus;
  }
  return (b << 16) | a;
}

// Deflate's bit stream: values least significant bit first (Huffman codes go in reversed).
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  // Fewer than 8 bits stay behind after a call, so the buffer has ample room. `value` must have no
  // bits set above `count`, or they would mix with the next value. The block header's Bits(1, 1)
  // and Bits(1, 2) leave binary 011.
  void Bits(std::uint32_t value, int count) {
    buffer_ |= static_cast<std::uint64_t>(value) << filled_;
    filled_ += count;
    while (filled_ >= 8) {
      out_.push_back(static_cast<std::uint8_t>(buffer_));
      buffer_ >>= 8;
      filled_ -= 8;
    }
  }
  // Fills the last byte up with zero bits, so that what follows starts on a byte boundary.
  void Flush() {
    if (filled_ > 0) out_.push_back(static_cast<std::uint8_t>(buffer_));
    buffer_ = 0;
    filled_ = 0;
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::uint64_t buffer_ = 0;
  int filled_ = 0;
};

struct FixedCode {
  std::uint32_t bits;  // reversed, ready for the stream
  int length;
};

// Huffman codes are sent from their top bit while BitWriter sends the lowest first: 0x30 in 8 bits
// becomes 0x0C.
std::uint32_t Reversed(std::uint32_t code, int length) {
  std::uint32_t reversed = 0;
  for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
  return reversed;
}

// The fixed literal/length code of deflate, for symbols 0..287.
std::array<FixedCode, 288> MakeFixedCodes() {
  std::array<FixedCode, 288> codes{};
  for (std::uint32_t symbol = 0; symbol < 288; ++symbol) {
    if (symbol < 144) {
      codes[symbol] = {Reversed(0x30 + symbol, 8), 8};
    } else if (symbol < 256) {
      codes[symbol] = {Reversed(0x190 + symbol - 144, 9), 9};
    } else if (symbol < 280) {
      codes[symbol] = {Reversed(symbol - 256, 7), 7};
    } else {
      codes[symbol] = {Reversed(0xC0 + symbol - 280, 8), 8};
    }
  }
  return codes;
}

void Symbol(BitWriter& bits, int symbol) {
  static const std::array<FixedCode, 288> codes = MakeFixedCodes();
  const FixedCode& code = codes[static_cast<std::size_t>(symbol)];
  bits.Bits(code.bits, code.length);
}

// A match of `length` (3..258) bytes one byte back.
void Run(BitWriter& bits, int length) {
  static constexpr std::array<int, 29> kBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                67, 83, 99, 115, 131, 163, 195, 227, 258};
  static constexpr std::array<int, 29> kExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  // Finds the largest base not above `length`; the rest goes into the extra bits. A length of 20
  // stops at code 12 (base 19), giving symbol 269 and the value 1 in 2 bits. The search ends at
  // code 0 at the latest, as lengths start at 3.
  int code = 28;
  while (kBase[static_cast<std::size_t>(code)] > length) --code;
  Symbol(bits, 257 + code);
  bits.Bits(static_cast<std::uint32_t>(length - kBase[static_cast<std::size_t>(code)]),
            kExtra[static_cast<std::size_t>(code)]);
  bits.Bits(0, 5);  // distance code 0 (all zero bits, so no reversal): one byte back
}

// One final block with the fixed codes: every byte a literal, a byte repeated at least kMinRun more times a
// literal and runs.
std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> out;
  out.reserve(data.size() / 4 + 64);
  out.push_back(0x78);  // zlib: deflate, 32 KiB window
  out.push_back(0x01);  // fastest compression, no dictionary (header divisible by 31)
  BitWriter bits(out);
  bits.Bits(1, 1);  // final block
  bits.Bits(1, 2);  // fixed codes
  std::size_t i = 0;
  while (i < data.size()) {
    const std::uint8_t byte = data[i];
    Symbol(bits, byte);
    std::size_t repeats = 0;
    while (i + 1 + repeats < data.size() && data[i + 1 + repeats] == byte) ++repeats;
    // The literal is done, and the runs copy it. Of 261 equal bytes, 260 are repeats: one run
    // takes 258, and the last 2 are too few for a run, so the outer loop writes them as literals.
    i += 1;
    while (repeats >= kMinRun) {
      const int length = static_cast<int>(std::min<std::size_t>(repeats, kMaxRun));
      Run(bits, length);
      repeats -= static_cast<std::size_t>(length);
      i += static_cast<std::size_t>(length);
    }
  }
  Symbol(bits, 256);  // end of block
  bits.Flush();
  // The zlib checksum covers the data before compression and goes highest byte first, unlike the
  // bit stream.
  const std::uint32_t adler = Adler32(data);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(adler >> shift));
  return out;
}

void Put32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void Chunk(std::string& out, const char* type, const std::uint8_t* data, std::size_t size) {
  Put32(out, static_cast<std::uint32_t>(size));
  // The checksum covers the type and the data but not the length, so its start is marked after the
  // length is written.
  const std::size_t start = out.size();
  out.append(type, 4);
  out.append(reinterpret_cast<const char*>(data), size);
  Put32(out, Crc32(reinterpret_cast<const std::uint8_t*>(out.data() + start), size + 4));
}

}  // namespace

std::string EncodePng(const std::uint8_t* rgba, int width, int height, int pitch) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * kBytesPerPixel;
  std::vector<std::uint8_t> filtered;
  // Each row takes one byte more than its pixels, for the filter type in front.
  filtered.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = rgba + static_cast<std::ptrdiff_t>(y) * pitch;
    filtered.push_back(kSubFilter);
    for (std::size_t x = 0; x < rowBytes; ++x) {
      // The first pixel has no left neighbour and counts it as 0. Differences wrap at 256, so 5
      // after 10 is stored as 251, and a reader gets 5 back by adding modulo 256.
      const std::uint8_t left = x >= kBytesPerPixel ? row[x - kBytesPerPixel] : 0;
      filtered.push_back(static_cast<std::uint8_t>(row[x] - left));
    }
  }
  const std::vector<std::uint8_t> compressed = Deflate(filtered);

  std::string png("\x89PNG\r\n\x1a\n", 8);
  // The last three bytes stay 0: the standard compression and filter methods, and no interlacing.
  std::uint8_t header[13] = {};
  for (int i = 0; i < 4; ++i) {
    header[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(width) >> (24 - 8 * i));
    header[4 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (24 - 8 * i));
  }
  header[8] = 8;  // bits per sample
  header[9] = 6;  // RGBA
  // PNG requires IHDR first and IEND last; all the pixel data goes into a single IDAT between
  // them.
  Chunk(png, "IHDR", header, sizeof header);
  Chunk(png, "IDAT", compressed.data(), compressed.size());
  Chunk(png, "IEND", nullptr, 0);
  return png;
}

}  // namespace app::frontend

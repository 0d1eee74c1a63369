// The bytes of a log line: texts are copied in as ASCII bytes, several
// characters at a time, and as UTF-8 where they go beyond ASCII.
#include "documents/DataLog.h"
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Text beyond ASCII goes in as UTF-8.
void addAsUtf8(LogText& out, QStringView text) { out.add(QByteArrayView(text.toUtf8())); }

// Four ASCII characters, each the low byte of its UTF-16 unit, as four bytes.
std::uint32_t packFour(std::uint64_t four) {
    four |= four >> 8;          // c0 c1 c1 c2 c2 c3 c3 0
    four &= 0x0000FFFF0000FFFFu; // c0 c1 0 0 c2 c3 0 0
    four |= four >> 16;         // c0 c1 c2 c3 ...
    return std::uint32_t(four);
}

// Bytes a buffer keeps beyond what a text needs, so that the lines after it
// find room without growing it again.
constexpr qsizetype kSpareBytes = 512;
} // namespace

void LogText::makeRoom(qsizetype n) {
    const qsizetype used = at_ - base_;
    bytes_->resize(std::max(used + n + kSpareBytes, bytes_->size() * 2));
    base_ = bytes_->data();
    at_ = base_ + used;
    end_ = base_ + bytes_->size();
}

void LogText::add(QStringView text) {
    const qsizetype n = text.size();
    if (n > end_ - at_) makeRoom(n);
    const char16_t* from = text.utf16();
    char* to = at_;
#if defined(__SSE2__)
    // A line's values in one piece: sixteen characters are looked at and
    // copied at a time, the last sixteen overlapping the ones before; a text
    // of eight to sixteen is two overlapping eights.
    if (n >= 8) {
        const __m128i beyondAscii = _mm_set1_epi16(short(0xFF80));
        const auto ascii = [&beyondAscii](__m128i a, __m128i b) {
            const __m128i high = _mm_and_si128(_mm_or_si128(a, b), beyondAscii);
            return _mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) == 0xFFFF;
        };
        const auto load = [from](qsizetype i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)); };
        if (n <= 16) {
            const __m128i head = load(0), tail = load(n - 8);
            if (!ascii(head, tail)) return addAsUtf8(*this, text);
            const __m128i both = _mm_packus_epi16(head, tail);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(to), both);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(to + n - 8), _mm_srli_si128(both, 8));
        } else {
            for (qsizetype i = 0;; i += 16) {
                if (i > n - 16) i = n - 16;
                const __m128i a = load(i), b = load(i + 8);
                if (!ascii(a, b)) return addAsUtf8(*this, text);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(a, b));
                if (i == n - 16) break;
            }
        }
        at_ += n;
        return;
    }
#endif
    // Log texts are short ASCII: four characters are looked at and copied at
    // a time, the last four overlapping the ones before.
    if constexpr (std::endian::native == std::endian::little) {
        if (n >= 4) {
            for (qsizetype i = 0;; i += 4) {
                if (i > n - 4) i = n - 4;
                std::uint64_t four;
                std::memcpy(&four, from + i, sizeof four);
                if (four & 0xFF80FF80FF80FF80u) return addAsUtf8(*this, text);
                const std::uint32_t bytes = packFour(four);
                std::memcpy(to + i, &bytes, sizeof bytes);
                if (i == n - 4) break;
            }
            at_ += n;
            return;
        }
    }
    for (qsizetype i = 0; i < n; ++i) {
        if (from[i] >= 0x80) return addAsUtf8(*this, text);
        to[i] = char(from[i]);
    }
    at_ += n;
}

char* asciiBytes(char* to, const QChar* chars, qsizetype n) {
    const auto* from = reinterpret_cast<const char16_t*>(chars);
#if defined(__SSE2__)
    // Sixteen characters at a time, the last sixteen overlapping the ones
    // before; eight to sixteen are two overlapping eights.
    const auto load = [from](qsizetype i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)); };
    if (n > 16) {
        for (qsizetype i = 0;; i += 16) {
            if (i > n - 16) i = n - 16;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(load(i), load(i + 8)));
            if (i == n - 16) return to + n;
        }
    }
    if (n >= 8) {
        const __m128i both = _mm_packus_epi16(load(0), load(n - 8));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to), both);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to + n - 8), _mm_srli_si128(both, 8));
        return to + n;
    }
#endif
    for (qsizetype i = 0; i < n; ++i) to[i] = char(from[i]);
    return to + n;
}

#include "hearth/WideFormat.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <vector>

#include "hearth/StrConv.h"

namespace hearth {

namespace {

// Wraps the list so that helpers share one position whatever the ABI's va_list is.
struct ArgList {
    va_list ap;
};

enum class Size { None, hh, h, l, ll, L, w, I32, I64, Ptr };

struct Options {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alt = false;
    bool zero = false;
    bool widthStar = false;
    bool precisionStar = false;
    int width = 0;
    int precision = -1;  // -1: none
    Size size = Size::None;
};

// Collects the output in a local block and hands it to the string a block at a time, so the
// string grows once per block instead of once per piece.
template <class Char>
class Output {
public:
    explicit Output(std::basic_string<Char>& to) : to_(to) {}
    ~Output() { Flush(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void Put(Char c) {
        if (used_ == kSize) Flush();
        block_[used_++] = c;
    }
    void Put(const Char* text, std::size_t n) {
        if (n > kSize - used_) {
            Flush();
            if (n > kSize) {
                to_.append(text, n);
                return;
            }
        }
        std::char_traits<Char>::copy(block_ + used_, text, n);
        used_ += n;
    }
    void Put(const std::basic_string<Char>& text) { Put(text.data(), text.size()); }
    void Fill(Char c, std::size_t n) {
        if (n > kSize - used_) {
            Flush();
            if (n > kSize) {
                to_.append(n, c);
                return;
            }
        }
        std::char_traits<Char>::assign(block_ + used_, n, c);
        used_ += n;
    }
    void Flush() {
        if (used_ != 0) to_.append(block_, used_);
        used_ = 0;
    }

private:
    static constexpr std::size_t kSize = 256;
    std::basic_string<Char>& to_;
    std::size_t used_ = 0;
    Char block_[kSize];
};

template <class Char>
class Formatter {
public:
    using String = std::basic_string<Char>;
    static constexpr bool kWide = std::is_same_v<Char, wchar_t>;

    Formatter(const Char* fmt, ArgList& args, String& out) : fmt_(fmt), args_(args), out_(out) {}

    void Run() {
        if (fmt_ == nullptr) return;
        std::size_t i = 0;
        for (;;) {
            const std::size_t run = i;
            while (fmt_[i] != 0 && fmt_[i] != Char('%')) ++i;
            if (i != run) out_.Put(fmt_ + run, i - run);
            if (fmt_[i] == 0) return;
            i = Directive(i);
        }
    }

private:
    // Handles the directive starting at the '%' at `start`; returns the index after it.
    std::size_t Directive(std::size_t start) {
        std::size_t i = start + 1;
        Options opt;
        for (;; ++i) {
            const Char c = fmt_[i];
            if (c == Char('-')) opt.left = true;
            else if (c == Char('+')) opt.plus = true;
            else if (c == Char(' ')) opt.space = true;
            else if (c == Char('#')) opt.alt = true;
            else if (c == Char('0')) opt.zero = true;
            else break;
        }
        if (fmt_[i] == Char('*')) {
            opt.widthStar = true;
            ++i;
        } else {
            opt.width = Number(i);
        }
        if (fmt_[i] == Char('.')) {
            ++i;
            if (fmt_[i] == Char('*')) {
                opt.precisionStar = true;
                ++i;
            } else {
                opt.precision = Number(i);
            }
        }
        i = SizePrefix(i, opt);

        const Char conv = fmt_[i];
        if (conv == 0) {  // unfinished directive at the end: copied as it stands
            out_.Put(fmt_ + start, i - start);
            return i;
        }
        ++i;
        switch (conv) {
            case Char('%'): out_.Put(Char('%')); break;
            case Char('n'): break;  // refused: nothing written, nothing taken
            case Char('d'):
            case Char('i'):
            case Char('u'):
            case Char('o'):
            case Char('x'):
            case Char('X'):
                Stars(opt);
                Integer(opt, static_cast<char>(conv));
                break;
            case Char('f'):
            case Char('F'):
            case Char('e'):
            case Char('E'):
            case Char('g'):
            case Char('G'):
                Stars(opt);
                Float(opt, static_cast<char>(conv));
                break;
            case Char('c'):
            case Char('C'):
                Stars(opt);
                Character(opt, WideArgument(opt, conv == Char('c')));
                break;
            case Char('s'):
            case Char('S'):
                Stars(opt);
                Text(opt, WideArgument(opt, conv == Char('s')));
                break;
            case Char('p'):
                Stars(opt);
                Pointer(opt);
                break;
            default: out_.Put(fmt_ + start, i - start); break;
        }
        return i;
    }

    // Decimal digits at `i`, saturating at INT_MAX.
    int Number(std::size_t& i) {
        int v = 0;
        while (fmt_[i] >= Char('0') && fmt_[i] <= Char('9')) {
            const int d = static_cast<int>(fmt_[i] - Char('0'));
            v = v > (INT_MAX - d) / 10 ? INT_MAX : v * 10 + d;
            ++i;
        }
        return v;
    }

    std::size_t SizePrefix(std::size_t i, Options& opt) {
        const Char c = fmt_[i];
        if (c == Char('h')) {
            if (fmt_[i + 1] == Char('h')) {
                opt.size = Size::hh;
                return i + 2;
            }
            opt.size = Size::h;
            return i + 1;
        }
        if (c == Char('l')) {
            if (fmt_[i + 1] == Char('l')) {
                opt.size = Size::ll;
                return i + 2;
            }
            opt.size = Size::l;
            return i + 1;
        }
        if (c == Char('I')) {
            if (fmt_[i + 1] == Char('6') && fmt_[i + 2] == Char('4')) {
                opt.size = Size::I64;
                return i + 3;
            }
            if (fmt_[i + 1] == Char('3') && fmt_[i + 2] == Char('2')) {
                opt.size = Size::I32;
                return i + 3;
            }
            opt.size = Size::Ptr;
            return i + 1;
        }
        if (c == Char('z') || c == Char('j') || c == Char('t')) {
            opt.size = Size::Ptr;  // size_t, intmax_t and ptrdiff_t are all 64-bit here
            return i + 1;
        }
        if (c == Char('L')) {
            opt.size = Size::L;
            return i + 1;
        }
        if (c == Char('w')) {
            opt.size = Size::w;
            return i + 1;
        }
        return i;
    }

    void Stars(Options& opt) {
        if (opt.widthStar) {
            const int w = va_arg(args_.ap, int);
            if (w < 0) {
                opt.left = true;
                opt.width = w == INT_MIN ? INT_MAX : -w;
            } else {
                opt.width = w;
            }
        }
        if (opt.precisionStar) {
            const int p = va_arg(args_.ap, int);
            opt.precision = p < 0 ? -1 : p;
        }
    }

    // Whether a string or character argument is wide: h means 8-bit, l and w mean wide,
    // otherwise the lower-case conversion takes the format's own width.
    static bool WideArgument(const Options& opt, bool lowerCase) {
        if (opt.size == Size::h || opt.size == Size::hh) return false;
        if (opt.size == Size::l || opt.size == Size::w) return true;
        return lowerCase ? kWide : !kWide;
    }

    // The spaces (or `fill`) that bring `used` characters up to the width, before or after.
    std::size_t PadOf(const Options& opt, std::size_t used) const {
        const std::size_t width = static_cast<std::size_t>(opt.width);
        return used < width ? width - used : 0;
    }
    void Padded(const Options& opt, const Char* body, std::size_t n, Char fill) {
        const std::size_t pad = PadOf(opt, n);
        if (opt.left) {
            out_.Put(body, n);
            out_.Fill(Char(' '), pad);
        } else {
            out_.Fill(fill, pad);
            out_.Put(body, n);
        }
    }

    void Integer(const Options& opt, char conv) {
        const bool isSigned = conv == 'd' || conv == 'i';
        const bool wide64 = opt.size == Size::ll || opt.size == Size::I64 || opt.size == Size::Ptr ||
                            opt.size == Size::L;
        bool negative = false;
        unsigned long long magnitude = 0;
        if (wide64) {
            if (isSigned) {
                const long long v = va_arg(args_.ap, long long);
                negative = v < 0;
                magnitude = negative ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
            } else {
                magnitude = va_arg(args_.ap, unsigned long long);
            }
        } else {
            const int raw = va_arg(args_.ap, int);
            long long v = 0;
            if (isSigned) {
                if (opt.size == Size::hh) v = static_cast<signed char>(raw);
                else if (opt.size == Size::h) v = static_cast<short>(raw);
                else v = static_cast<INT>(raw);
                negative = v < 0;
                magnitude = static_cast<unsigned long long>(negative ? -v : v);
            } else {
                const auto u = static_cast<unsigned int>(raw);
                if (opt.size == Size::hh) magnitude = static_cast<unsigned char>(u);
                else if (opt.size == Size::h) magnitude = static_cast<unsigned short>(u);
                else magnitude = static_cast<DWORD>(u);
            }
        }

        // The digits, written backwards from the end of the buffer.
        Char digits[24];
        Char* const end = digits + std::size(digits);
        Char* first = end;
        if (conv == 'x' || conv == 'X') {
            const char* set = conv == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
            for (unsigned long long m = magnitude; m != 0; m >>= 4) *--first = static_cast<Char>(set[m & 0xF]);
        } else if (conv == 'o') {
            for (unsigned long long m = magnitude; m != 0; m >>= 3) *--first = static_cast<Char>('0' + (m & 7));
        } else {
            for (unsigned long long m = magnitude; m != 0; m /= 10) *--first = static_cast<Char>('0' + m % 10);
        }
        std::size_t nDigits = static_cast<std::size_t>(end - first);
        std::size_t zeros = 0;  // leading zeros of precision, octal's '#' and the '0' flag
        if (magnitude == 0 && opt.precision == 0) {
            nDigits = 0;
        } else {
            if (nDigits == 0) {
                *--first = Char('0');
                nDigits = 1;
            }
            if (opt.precision > 0 && static_cast<std::size_t>(opt.precision) > nDigits)
                zeros = static_cast<std::size_t>(opt.precision) - nDigits;
        }
        if (conv == 'o' && opt.alt && zeros == 0 && (nDigits == 0 || *first != Char('0'))) zeros = 1;

        Char prefix[3];
        std::size_t nPrefix = 0;
        if (isSigned) {
            if (negative) prefix[nPrefix++] = Char('-');
            else if (opt.plus) prefix[nPrefix++] = Char('+');
            else if (opt.space) prefix[nPrefix++] = Char(' ');
        }
        if (opt.alt && magnitude != 0 && (conv == 'x' || conv == 'X')) {
            prefix[nPrefix++] = Char('0');
            prefix[nPrefix++] = Char(conv);
        }
        if (opt.zero && !opt.left && opt.precision < 0) zeros += PadOf(opt, nPrefix + zeros + nDigits);

        const std::size_t pad = PadOf(opt, nPrefix + zeros + nDigits);
        if (!opt.left) out_.Fill(Char(' '), pad);
        out_.Put(prefix, nPrefix);
        out_.Fill(Char('0'), zeros);
        out_.Put(first, nDigits);
        if (opt.left) out_.Fill(Char(' '), pad);
    }

    void Float(const Options& opt, char conv) {
        const double v = va_arg(args_.ap, double);  // long double is double on the host
        char f[16];
        std::size_t n = 0;
        f[n++] = '%';
        if (opt.left) f[n++] = '-';
        if (opt.plus) f[n++] = '+';
        if (opt.space) f[n++] = ' ';
        if (opt.alt) f[n++] = '#';
        if (opt.zero) f[n++] = '0';
        f[n++] = '*';
        f[n++] = '.';
        f[n++] = '*';
        f[n++] = conv;
        f[n] = 0;
        const int precision = opt.precision < 0 ? 6 : opt.precision;
        char small[64];
        int len = std::snprintf(small, sizeof small, f, opt.width, precision, v);
        if (len < 0) return;
        if (static_cast<std::size_t>(len) < sizeof small) {
            PutAscii(small, static_cast<std::size_t>(len));
            return;
        }
        std::vector<char> big(static_cast<std::size_t>(len) + 1);
        len = std::snprintf(big.data(), big.size(), f, opt.width, precision, v);
        if (len >= 0) PutAscii(big.data(), static_cast<std::size_t>(len));
    }

    void PutAscii(const char* text, std::size_t n) {
        if constexpr (kWide) {
            for (std::size_t k = 0; k < n; ++k) out_.Put(static_cast<Char>(static_cast<unsigned char>(text[k])));
        } else {
            out_.Put(text, n);
        }
    }

    void Character(const Options& opt, bool wideArg) {
        const int raw = va_arg(args_.ap, int);
        Char body[4];
        std::size_t n = 0;
        if (wideArg) {
            const auto cp = static_cast<char32_t>(static_cast<unsigned int>(raw));
            if constexpr (kWide) {
                body[n++] = static_cast<wchar_t>(cp);
            } else {
                std::string utf8;
                AppendUtf8(utf8, cp);
                for (char c : utf8) body[n++] = c;
            }
        } else {
            const auto byte = static_cast<unsigned char>(raw);
            if constexpr (kWide) {
                body[n++] = static_cast<wchar_t>(byte < 0x80 ? byte : kReplacementChar);
            } else {
                body[n++] = static_cast<char>(byte);
            }
        }
        Padded(opt, body, n, opt.zero ? Char('0') : Char(' '));
    }

    // Length of a string of at most `limit` units (limit < 0: no limit), reading no further.
    template <class T>
    static std::size_t BoundedLength(const T* s, int limit) {
        if (limit < 0) return std::char_traits<T>::length(s);
        std::size_t n = 0;
        while (n < static_cast<std::size_t>(limit) && s[n] != 0) ++n;
        return n;
    }

    // Bytes of the first `chars` code points of 8-bit text, reading no byte past them.
    static std::size_t Utf8Prefix(const char* s, int chars) {
        std::size_t i = 0;
        for (int seen = 0; seen < chars && s[i] != 0; ++seen) {
            const auto lead = static_cast<unsigned char>(s[i++]);
            const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
            for (int k = 0; k < more && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; ++k) ++i;
        }
        return i;
    }

    void Text(const Options& opt, bool wideArg) {
        const void* p = va_arg(args_.ap, const void*);
        const Char fill = opt.zero ? Char('0') : Char(' ');
        if (p == nullptr) {
            static constexpr Char kNull[] = {Char('('), Char('n'), Char('u'), Char('l'), Char('l'), Char(')')};
            std::size_t n = std::size(kNull);
            if (opt.precision >= 0 && n > static_cast<std::size_t>(opt.precision))
                n = static_cast<std::size_t>(opt.precision);
            Padded(opt, kNull, n, fill);
            return;
        }
        if (wideArg == kWide) {  // text of the format's own width goes straight through
            const auto* s = static_cast<const Char*>(p);
            Padded(opt, s, BoundedLength(s, opt.precision), fill);
            return;
        }
        String body;
        if constexpr (kWide) {
            const auto* s = static_cast<const char*>(p);
            const std::size_t n = opt.precision < 0 ? std::strlen(s) : Utf8Prefix(s, opt.precision);
            body = Utf8ToWide(std::string_view(s, n));
            if (opt.precision >= 0 && body.size() > static_cast<std::size_t>(opt.precision))
                body.resize(static_cast<std::size_t>(opt.precision));
        } else {
            const auto* s = static_cast<const wchar_t*>(p);
            body = WideToUtf8(std::wstring_view(s, BoundedLength(s, opt.precision)));
        }
        Padded(opt, body.data(), body.size(), fill);
    }

    void Pointer(const Options& opt) {
        const auto v = reinterpret_cast<std::uintptr_t>(va_arg(args_.ap, void*));
        Char body[16];
        for (int k = 0; k < 16; ++k) body[k] = static_cast<Char>("0123456789ABCDEF"[(v >> (60 - 4 * k)) & 0xF]);
        Padded(opt, body, std::size(body), Char(' '));
    }

    const Char* fmt_;
    ArgList& args_;
    Output<Char> out_;
};

}  // namespace

namespace {

// Appends with a copy of the caller's list, which stays usable afterwards.
template <class Char>
void AppendWithCopy(std::basic_string<Char>& out, const Char* fmt, va_list args) {
    ArgList list;
    va_copy(list.ap, args);
    Formatter<Char>(fmt, list, out).Run();
    va_end(list.ap);
}

}  // namespace

void AppendFormatWideV(std::wstring& out, LPCWSTR fmt, va_list args) { AppendWithCopy(out, fmt, args); }

std::wstring FormatWideV(LPCWSTR fmt, va_list args) {
    std::wstring out;
    AppendWithCopy(out, fmt, args);
    return out;
}

std::wstring FormatWide(LPCWSTR fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::wstring out = FormatWideV(fmt, args);
    va_end(args);
    return out;
}

std::string FormatNarrowV(LPCSTR fmt, va_list args) {
    std::string out;
    AppendWithCopy(out, fmt, args);
    return out;
}

std::string FormatNarrow(LPCSTR fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string out = FormatNarrowV(fmt, args);
    va_end(args);
    return out;
}

}  // namespace hearth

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

template <class Char>
class Formatter {
public:
    using String = std::basic_string<Char>;
    static constexpr bool kWide = std::is_same_v<Char, wchar_t>;

    Formatter(const Char* fmt, ArgList& args) : fmt_(fmt), args_(args) {}

    String Run() {
        if (fmt_ == nullptr) return out_;
        std::size_t i = 0;
        while (fmt_[i] != 0) {
            if (fmt_[i] != Char('%')) {
                out_.push_back(fmt_[i++]);
                continue;
            }
            i = Directive(i);
        }
        return std::move(out_);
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
            out_.append(fmt_ + start, fmt_ + i);
            return i;
        }
        ++i;
        switch (conv) {
            case Char('%'): out_.push_back(Char('%')); break;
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
            default: out_.append(fmt_ + start, fmt_ + i); break;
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

    void Pad(const Options& opt, const String& body, Char fill) {
        const std::size_t width = static_cast<std::size_t>(opt.width);
        const std::size_t pad = body.size() < width ? width - body.size() : 0;
        if (opt.left) {
            out_ += body;
            out_.append(pad, Char(' '));
        } else {
            out_.append(pad, fill);
            out_ += body;
        }
    }

    void AppendAscii(String& to, const char* text) {
        for (; *text != 0; ++text) to.push_back(static_cast<Char>(static_cast<unsigned char>(*text)));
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

        const unsigned base = conv == 'o' ? 8 : (conv == 'x' || conv == 'X') ? 16 : 10;
        const char* digitSet = conv == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
        char buf[32];
        int n = 0;
        for (unsigned long long m = magnitude; m != 0; m /= base) buf[n++] = digitSet[m % base];
        String digits;
        if (!(magnitude == 0 && opt.precision == 0)) {
            if (n == 0) buf[n++] = '0';
            const int zeros = opt.precision > n ? opt.precision - n : 0;
            digits.append(static_cast<std::size_t>(zeros), Char('0'));
            while (n > 0) digits.push_back(static_cast<Char>(buf[--n]));
        }
        if (conv == 'o' && opt.alt && (digits.empty() || digits[0] != Char('0'))) digits.insert(digits.begin(), Char('0'));

        String prefix;
        if (isSigned) {
            if (negative) prefix.push_back(Char('-'));
            else if (opt.plus) prefix.push_back(Char('+'));
            else if (opt.space) prefix.push_back(Char(' '));
        }
        if (opt.alt && magnitude != 0 && base == 16) AppendAscii(prefix, conv == 'X' ? "0X" : "0x");

        if (opt.zero && !opt.left && opt.precision < 0) {
            const std::size_t width = static_cast<std::size_t>(opt.width);
            const std::size_t used = prefix.size() + digits.size();
            if (used < width) digits.insert(digits.begin(), width - used, Char('0'));
        }
        Pad(opt, prefix + digits, Char(' '));
    }

    void Float(const Options& opt, char conv) {
        const double v = va_arg(args_.ap, double);  // long double is double on the host
        std::string f = "%";
        if (opt.left) f += '-';
        if (opt.plus) f += '+';
        if (opt.space) f += ' ';
        if (opt.alt) f += '#';
        if (opt.zero) f += '0';
        f += "*.*";
        f += conv;
        const int precision = opt.precision < 0 ? 6 : opt.precision;
        char small[64];
        int len = std::snprintf(small, sizeof small, f.c_str(), opt.width, precision, v);
        if (len < 0) return;
        if (static_cast<std::size_t>(len) < sizeof small) {
            AppendAscii(out_, small);
            return;
        }
        std::vector<char> big(static_cast<std::size_t>(len) + 1);
        len = std::snprintf(big.data(), big.size(), f.c_str(), opt.width, precision, v);
        if (len >= 0) AppendAscii(out_, big.data());
    }

    void Character(const Options& opt, bool wideArg) {
        const int raw = va_arg(args_.ap, int);
        String body;
        if (wideArg) {
            const auto cp = static_cast<char32_t>(static_cast<unsigned int>(raw));
            if constexpr (kWide) {
                body.push_back(static_cast<wchar_t>(cp));
            } else {
                AppendUtf8(body, cp);
            }
        } else {
            const auto byte = static_cast<unsigned char>(raw);
            if constexpr (kWide) {
                body.push_back(static_cast<wchar_t>(byte < 0x80 ? byte : kReplacementChar));
            } else {
                body.push_back(static_cast<char>(byte));
            }
        }
        Pad(opt, body, opt.zero ? Char('0') : Char(' '));
    }

    // Length of a string of at most `limit` units (limit < 0: no limit), reading no further.
    template <class T>
    static std::size_t BoundedLength(const T* s, int limit) {
        std::size_t n = 0;
        while ((limit < 0 || n < static_cast<std::size_t>(limit)) && s[n] != 0) ++n;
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
        String body;
        if (p == nullptr) {
            AppendAscii(body, "(null)");
            if (opt.precision >= 0 && body.size() > static_cast<std::size_t>(opt.precision))
                body.resize(static_cast<std::size_t>(opt.precision));
        } else if (wideArg) {
            const auto* s = static_cast<const wchar_t*>(p);
            const std::wstring_view view(s, BoundedLength(s, opt.precision));
            if constexpr (kWide) {
                body.assign(view);
            } else {
                body = WideToUtf8(view);
            }
        } else {
            const auto* s = static_cast<const char*>(p);
            if constexpr (kWide) {
                const std::size_t n = opt.precision < 0 ? std::strlen(s) : Utf8Prefix(s, opt.precision);
                body = Utf8ToWide(std::string_view(s, n));
                if (opt.precision >= 0 && body.size() > static_cast<std::size_t>(opt.precision))
                    body.resize(static_cast<std::size_t>(opt.precision));
            } else {
                body.assign(s, BoundedLength(s, opt.precision));
            }
        }
        Pad(opt, body, opt.zero ? Char('0') : Char(' '));
    }

    void Pointer(const Options& opt) {
        const auto v = reinterpret_cast<std::uintptr_t>(va_arg(args_.ap, void*));
        String body;
        for (int shift = 60; shift >= 0; shift -= 4) body.push_back(static_cast<Char>("0123456789ABCDEF"[(v >> shift) & 0xF]));
        Pad(opt, body, Char(' '));
    }

    const Char* fmt_;
    ArgList& args_;
    String out_;
};

}  // namespace

namespace {

// Formats with a copy of the caller's list, which stays usable afterwards.
template <class Char>
std::basic_string<Char> FormatWithCopy(const Char* fmt, va_list args) {
    ArgList list;
    va_copy(list.ap, args);
    std::basic_string<Char> out = Formatter<Char>(fmt, list).Run();
    va_end(list.ap);
    return out;
}

}  // namespace

std::wstring FormatWideV(LPCWSTR fmt, va_list args) { return FormatWithCopy(fmt, args); }

std::wstring FormatWide(LPCWSTR fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::wstring out = FormatWideV(fmt, args);
    va_end(args);
    return out;
}

std::string FormatNarrowV(LPCSTR fmt, va_list args) { return FormatWithCopy(fmt, args); }

std::string FormatNarrow(LPCSTR fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string out = FormatNarrowV(fmt, args);
    va_end(args);
    return out;
}

}  // namespace hearth

#include "data/BlobFields.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "data/StringFields.h"
#include "platform/core/Exceptions.h"

namespace kv {

// ---- TmyMF ---------------------------------------------------------------------------------

std::string TmyMF::AsString() const {
    std::string text = TmyPole::AsString();
    return text == " " ? std::string() : text;
}

void TmyMF::SetAsString(std::string_view value) {
    if (Maska(value)) return;
    const std::string text = ObetnijKoniecWierszy(value);
    TmyPole::SetAsString(text.empty() ? " " : text);
}

std::string TmyMF::FirstLine() const {
    const std::string text = AsString();
    return text.substr(0, text.find_first_of("\r\n"));
}

std::string TmyMF::TekstPola(bool displayText) const {
    const std::string text = AsString();
    if (!displayText) return text;
    std::string out;
    std::size_t pos = 0;
    for (int line = 0; line < 3 && pos <= text.size(); ++line) {
        const std::size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
        if (line > 0) out += ' ';
        out.append(text, pos, end - pos);
        if (end >= text.size()) break;
        pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        if (pos >= text.size()) break;
    }
    return out;
}

// ---- pictures --------------------------------------------------------------------------------

TRodzajObrazu RozpoznajObraz(std::string_view b) {
    if (b.empty()) return TRodzajObrazu::Brak;
    if (b.size() >= 2 && b.substr(0, 2) == "BM") return TRodzajObrazu::BMP;
    if (b.size() >= 3 && b.substr(0, 3) == "\xFF\xD8\xFF") return TRodzajObrazu::JPEG;
    if (b.size() >= 8 && b.substr(0, 8) == "\x89PNG\r\n\x1A\n") return TRodzajObrazu::PNG;
    return TRodzajObrazu::Inny;
}

TRozmiarObrazu RozmiarDopasowany(TRozmiarObrazu p, int maxWidth, int maxHeight) {
    if (p.Width <= 0 || p.Height <= 0 || maxWidth <= 0 || maxHeight <= 0) return {};
    if (p.Width <= maxWidth && p.Height <= maxHeight) return p;
    const double scale = std::min(static_cast<double>(maxWidth) / p.Width, static_cast<double>(maxHeight) / p.Height);
    return {std::max(1, static_cast<int>(std::lround(p.Width * scale))),
            std::max(1, static_cast<int>(std::lround(p.Height * scale)))};
}

namespace {

unsigned Byte(std::string_view b, std::size_t i) { return static_cast<unsigned char>(b[i]); }
std::uint32_t Le32(std::string_view b, std::size_t i) {
    return Byte(b, i) | Byte(b, i + 1) << 8 | Byte(b, i + 2) << 16 | static_cast<std::uint32_t>(Byte(b, i + 3)) << 24;
}
unsigned Be16(std::string_view b, std::size_t i) { return Byte(b, i) << 8 | Byte(b, i + 1); }

bool JpegSize(std::string_view b, TRozmiarObrazu& size) {
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (Byte(b, i) != 0xFF) return false;
        const unsigned marker = Byte(b, i + 1);
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;
            continue;
        }
        const unsigned length = Be16(b, i + 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (i + 9 > b.size()) return false;
            size = {static_cast<int>(Be16(b, i + 7)), static_cast<int>(Be16(b, i + 5))};
            return size.Width > 0 && size.Height > 0;
        }
        if (length < 2) return false;
        i += 2 + length;
    }
    return false;
}

}  // namespace

bool RozmiarZNaglowka(std::string_view b, TRozmiarObrazu& size) {
    switch (RozpoznajObraz(b)) {
        case TRodzajObrazu::BMP: {
            if (b.size() < 26) return false;
            const auto width = static_cast<std::int32_t>(Le32(b, 18));
            const auto height = static_cast<std::int32_t>(Le32(b, 22));
            if (width <= 0 || height == 0 || height == INT32_MIN) return false;
            size = {width, height < 0 ? -height : height};  // negative: stored top-down
            return true;
        }
        case TRodzajObrazu::JPEG: return JpegSize(b, size);
        default: return false;
    }
}

TRodzajObrazu TmyGF::RodzajObrazu() const { return RozpoznajObraz(AsBytes()); }

void TmyGF::LoadFromStream(std::istream& stream) {
    SetAsBytes(std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()));
}

void TmyGF::LoadBMPFromStream(std::istream& stream) {
    const std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (RozpoznajObraz(bytes) != TRodzajObrazu::BMP) throw platform::Exception("Dane nie są obrazem BMP.");
    SetAsBytes(bytes);
}

bool TmyGF::SizeToImage(int maxWidth, int maxHeight, TRozmiarObrazu& size) const {
    TRozmiarObrazu own;
    if (!RozmiarZNaglowka(AsBytes(), own)) return false;
    size = RozmiarDopasowany(own, maxWidth, maxHeight);
    return true;
}

}  // namespace kv

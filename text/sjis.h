// Text shown in the game's own lettering is Shift-JIS (code page 932): two bytes a character,
// with the ten half-width digits and the dialogue markers "B" and "@" as the only one-byte ones.
// The sources and the story file stay in UTF-8; this is the one place that converts.
#pragma once

#include <string>
#include <string_view>

// UTF-8 to code page 932. A character that has no Shift-JIS form becomes a full-width space,
// which the font does not draw, so the rest of the line keeps its places.
std::string toSjis(std::string_view utf8);
// Code page 932 back to UTF-8 (for messages and tests); undecodable bytes become "?".
std::string fromSjis(std::string_view sjis);
// Whether `byte` starts a two-byte character of code page 932 (0x81-0x9F, 0xE0-0xFC).
inline bool sjisLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }
// Bytes of the UTF-8 character that starts with `lead` (1 for a stray byte).
std::string_view::size_type utf8CharLength(unsigned char lead);
// Whether `text` is well-formed UTF-8 (no stray or cut bytes, no overlong forms, no surrogates).
bool validUtf8(std::string_view text);

#pragma once
// The heaviest learning file the format allows, written the way the program
// writes files: 500 records whose two texts are each 65,000 bytes of code page
// 1252, German-looking so that reading converts in earnest. With a shared
// prefix every text begins with the same 64,990 bytes, so that every
// comparison of a sort runs through them. And a file of four short records,
// the yardstick it is measured against.

#include <string>

std::string heaviestFileBytes(bool sharedPrefix);
std::string smallFileBytes();

/*
 * Answers which three-dart route finishes a remaining score, by table look-up. A readable list of
 * score and route pairs is spread at compile time into an array indexed by score, so a query at
 * run time is a range test and one array read. The scores without a finish have a test of their
 * own, which GameState::recordThrow also uses to tell a bust from a won leg.
 */
#include "models/checkout.h"

#include <array>
#include <cstddef>

namespace {

// One dart per part, split by dashes: T is a triple, D a double, a bare number a single, and Bull
// counts 50. Score 126 is "T19-19-Bull": 57 + 19 + 50. Each route ends on a double or the bull, as
// the finish demands.
struct Route {
    int score;
    const char* route;
};

// One recommended route for every score three darts can finish, highest first.
constexpr Route kRoutes[] = {
    {170, "T20-T20-Bull"}, {167, "T20-T19-Bull"},
    {164, "T20-T18-Bull"}, {161, "T20-T17-Bull"},
    {160, "T20-T20-D20"},  {158, "T20-T20-D19"},
    {157, "T20-T19-D20"},  {156, "T20-T20-D18"},
    {155, "T20-T15-Bull"}, {154, "T20-T18-D20"},
    {153, "T20-T19-D18"},  {152, "T20-T20-D16"},
    {151, "T20-T17-D20"},  {150, "T20-T18-D18"},
    {149, "T20-T19-D16"},  {148, "T20-T16-D20"},
    {147, "T20-T17-D18"},  {146, "T20-T18-D16"},
    {145, "T20-T15-D20"},  {144, "T20-T20-D12"},
    {143, "T20-T17-D16"},  {142, "T20-T14-D20"},
    {141, "T20-T15-D18"},  {140, "T20-T16-D16"},
    {139, "T19-T14-D20"},  {138, "T20-T14-D18"},
    {137, "T20-T13-D19"},  {136, "T20-T20-D8"},
    {135, "T20-T17-D12"},  {134, "T20-T14-D16"},
    {133, "T20-T19-D8"},   {132, "T20-T16-D12"},
    {131, "T20-T13-D16"},  {130, "T20-T20-D5"},
    {129, "T19-T16-D12"},  {128, "T18-T14-D16"},
    {127, "T20-T17-D8"},   {126, "T19-19-Bull"},
    {125, "T18-T13-D16"},  {124, "T20-T16-D8"},
    {123, "T19-T16-D9"},   {122, "T18-18-Bull"},
    {121, "T20-T11-D14"},  {120, "T20-20-D20"},
    {119, "T19-T10-D16"},  {118, "T20-18-D20"},
    {117, "T20-17-D20"},   {116, "T20-16-D20"},
    {115, "T20-15-D20"},   {114, "T20-14-D20"},
    {113, "T20-13-D20"},   {112, "T20-12-D20"},
    {111, "T20-11-D20"},   {110, "T20-10-D20"},
    {109, "T19-12-D20"},   {108, "T20-16-D16"},
    {107, "T19-10-D20"},   {106, "T20-10-D18"},
    {105, "T20-13-D16"},   {104, "T18-10-D20"},
    {103, "T19-6-D20"},    {102, "T20-10-D16"},
    {101, "T17-10-D20"},   {100, "T20-D20"},
    {99, "T19-10-D16"},    {98, "T20-D19"},
    {97, "T19-D20"},       {96, "T20-D18"},
    {95, "T19-D19"},       {94, "T18-D20"},
    {93, "T19-D18"},       {92, "T20-D16"},
    {91, "T17-D20"},       {90, "T18-D18"},
    {89, "T19-D16"},       {88, "T16-D20"},
    {87, "T17-D18"},       {86, "T18-D16"},
    {85, "T15-D20"},       {84, "T16-D18"},
    {83, "T17-D16"},       {82, "T14-D20"},
    {81, "T15-D18"},       {80, "T16-D16"},
    {79, "T13-D20"},       {78, "T18-D12"},
    {77, "T15-D16"},       {76, "T20-D8"},
    {75, "T17-D12"},       {74, "T14-D16"},
    {73, "T19-D8"},        {72, "T12-D18"},
    {71, "T13-D16"},       {70, "T18-D8"},
    {69, "T19-D6"},        {68, "T20-D4"},
    {67, "T17-D8"},        {66, "T10-D18"},
    {65, "T11-D16"},       {64, "T16-D8"},
    {63, "T13-D12"},       {62, "T10-D16"},
    {61, "T15-D8"},        {60, "20-D20"},
    {59, "19-D20"},        {58, "18-D20"},
    {57, "17-D20"},        {56, "16-D20"},
    {55, "15-D20"},        {54, "14-D20"},
    {53, "13-D20"},        {52, "12-D20"},
    {51, "11-D20"},        {50, "10-D20"},
    {49, "9-D20"},         {48, "8-D20"},
    {47, "7-D20"},         {46, "6-D20"},
    {45, "5-D20"},         {44, "4-D20"},
    {43, "3-D20"},         {42, "2-D20"},
    {41, "1-D20"},         {40, "D20"},
    {39, "7-D16"},         {38, "D19"},
    {37, "5-D16"},         {36, "D18"},
    {35, "3-D16"},         {34, "D17"},
    {33, "1-D16"},         {32, "D16"},
    {31, "7-D12"},         {30, "D15"},
    {29, "5-D12"},         {28, "D14"},
    {27, "3-D12"},         {26, "D13"},
    {25, "1-D12"},         {24, "D12"},
    {23, "7-D8"},          {22, "D11"},
    {21, "5-D8"},          {20, "D10"},
    {19, "3-D8"},          {18, "D9"},
    {17, "1-D8"},          {16, "D8"},
    {15, "7-D4"},          {14, "D7"},
    {13, "5-D4"},          {12, "D6"},
    {11, "3-D4"},          {10, "D5"},
    {9, "1-D4"},           {8, "D4"},
    {7, "3-D2"},           {6, "D3"},
    {5, "1-D2"},           {4, "D2"},
    {3, "1-D1"},           {2, "D1"},
};

constexpr qint64 kHighestFinish = 170;

// The braces start every slot as null, so a score missing from kRoutes stays null. The extra slot
// makes 170 itself a valid index. If a score were listed twice, the later entry would win.
constexpr std::array<const char*, kHighestFinish + 1> buildLookup() {
    std::array<const char*, kHighestFinish + 1> lookup{};
    for (const Route& entry : kRoutes) {
        lookup[static_cast<std::size_t>(entry.score)] = entry.route;
    }
    return lookup;
}

// Being constexpr, this also checks the table: a score above 170 or below 0 would index outside
// the array and stop the build.
constexpr auto kLookup = buildLookup();

} // namespace

// False does not mean that a score can be finished: 1 and 171 give false too, so callers test the
// range themselves.
bool isNoCheckoutTotal(qint64 remaining) {
    switch (remaining) {
    case 159:
    case 162:
    case 163:
    case 165:
    case 166:
    case 168:
    case 169:
        return true;
    default:
        return false;
    }
}

QString getCheckout(qint64 remaining) {
    // The range test has to come before the array read, since a negative score cast to an unsigned
    // index would land far outside. The lower limit is 2 because D1 is the smallest finish.
    if (remaining > kHighestFinish || remaining < 2 || isNoCheckoutTotal(remaining)) {
        return {};
    }
    const char* route = kLookup[static_cast<std::size_t>(remaining)];
    // Covers a score whose entry has been taken out of kRoutes: the caller then gets an empty
    // text.
    return route ? QString::fromLatin1(route) : QString();
}

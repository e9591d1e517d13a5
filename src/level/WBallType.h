// Ball kinds. Below 200 the last decimal digit of a kind is its colour family
// (1 red, 2 blue, 3 green, 4 yellow, 5 purple, 6 orange); kinds are stored and compared as
// these integers (the reversed-ball stack, the level statistics, predefined ball lists).
#pragma once

namespace tamrik {

enum class WBallType : int {
    any = 0,
    red = 1,
    blue = 2,
    green = 3,
    yellow = 4,
    purple = 5,
    orange = 6,
    red_firefly = 11,
    blue_firefly = 12,
    green_firefly = 13,
    yellow_firefly = 14,
    purple_firefly = 15,
    orange_firefly = 16,
    red_reverse = 101,
    blue_reverse = 102,
    green_reverse = 103,
    yellow_reverse = 104,
    purple_reverse = 105,
    orange_reverse = 106,
    red_slow = 121,
    blue_slow = 122,
    green_slow = 123,
    yellow_slow = 124,
    purple_slow = 125,
    orange_slow = 126,
    red_stop = 141,
    blue_stop = 142,
    green_stop = 143,
    yellow_stop = 144,
    purple_stop = 145,
    orange_stop = 146,
    red_plus5 = 181,
    blue_plus5 = 182,
    green_plus5 = 183,
    yellow_plus5 = 184,
    purple_plus5 = 185,
    orange_plus5 = 186,
    rewind_ball = 201,
    colorBomb_ball = 306,
    firefly_ball = 350,
    fire_ball = 600,
    thunder_ball = 601,
    light_ball = 602,
    firechakra_ball = 603,
    skull_ball = 604,
    pearl_ball = 605,
    megaplomfire_ball = 607,
    mine_ball = 651,
    ball_startBomb = 700,
    ball_startRocket = 701,
    ball_firework = 800,
    ball_dragonFly = 1001,
    ball_stone = 1002,
    ball_gem = 1003,
    ball_lava = 1004,
};

constexpr int ToInt(WBallType t) { return static_cast<int>(t); }
constexpr WBallType ToBallType(int v) { return static_cast<WBallType>(v); }

}  // namespace tamrik

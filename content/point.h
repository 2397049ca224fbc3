// A point in design units on the 1024 x 768 canvas, origin bottom left, y up. Content's own plain
// type, so that the data needs no engine header; the scenes turn it into engine positions.
#pragma once

namespace content {

struct Point {
    float x { 0 };
    float y { 0 };
    friend bool operator==(Point, Point) = default;
};

}

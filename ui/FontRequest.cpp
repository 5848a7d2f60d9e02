/*
 * Turns a size into a font request: 15 gives a 12 by 12 cell, 12 gives 12 by 6.
 */
#include "ui/FontRequest.h"

FontRequest makeFont(int size)
{
    FontRequest request;
    if (size > 12) {
        request.face = "system";
        request.height = size - 3;
        request.width = size - 3;
    } else {
        request.face = "small fonts";
        request.height = size;
        request.width = size / 2;
    }
    return request;
}

#include "store/RecordStore.h"

RecordStore::RecordStore()
{
    for (int p = 1; p < kSlots; ++p) {
        view1[p].record = p;
        view2[p].record = p;
    }
}

void RecordStore::rebuildIndex() {}

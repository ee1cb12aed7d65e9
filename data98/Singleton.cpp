/*
 * One process-wide registry is made on the first call to instance(), which creates its shared
 * objects slot by slot in kOrder; teardown releases them in the same order, deletes the registry
 * and then destroys the allocator.
 */
#include "Singleton.h"

#include "SeasonState.h"
#include "StrBuf.h"
#include "Sticky.h"

Singleton* Singleton::s_instance = nullptr;

template <class T>
void Singleton::create(Slot slot)
{
    m_slots[slot].object = MyMemory::allocate<T>(GM_HERE);
    // The release function is stored with the slot and knows T, so releaseAll can free the object
    // through a void pointer.
    m_slots[slot].release = [](void* object) { MyMemory::release(static_cast<T*>(object), GM_HERE); };
}

void Singleton::createAll()
{
    for (Slot slot : kOrder) {
        switch (slot) {
        case kTextRing: create<StrBuf>(slot); break;
        case kSeasonState: create<SeasonState>(slot); break;
        case kSticky: create<Sticky>(slot); break;
        // The other shared objects join as they are written; their slots keep
        // their place in the order meanwhile.
        default: break;
        }
    }
}

void Singleton::releaseAll()
{
    for (Slot slot : kOrder) {
        Holder& holder = m_slots[slot];
        if (holder.object)
            holder.release(holder.object);
        // Resetting the holder empties both object and release, so a later release pass skips the
        // slot.
        holder = Holder{};
    }
}

Singleton& Singleton::instance()
{
    if (!s_instance) {
        // The allocator must exist before createAll allocates through MyMemory.
        MyMemory::ensureAllocator();
        s_instance = new Singleton();
        s_instance->createAll();
    }
    return *s_instance;
}

void Singleton::teardown()
{
    if (s_instance) {
        s_instance->releaseAll();
        delete s_instance;
        s_instance = nullptr;
    }
    MyMemory::destroyAllocator();
}

#pragma once

// Types that the event hub and the pools carry by pointer; their owners define them later.
class Slot;
class MainCharacter;

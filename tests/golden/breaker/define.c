#define CHECK_RANGE(value, low, high) ((value) < (low) || (value) > (high) ? range_error(__FILE__, __LINE__, (value)) : (value))
#define SWAP_ITEMS(type, first, second) do { type temporary_item = (first); (first) = (second); (second) = temporary_item; } while (0)

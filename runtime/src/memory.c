/* Memory estimates of the Turbo dialect.  A hosted program cannot know
   how much memory it may still get, so both report the largest value. */
#include <xlt/xlt.h>

long memavail(void)
{
    return LONG_MAX;
}

long maxavail(void)
{
    return LONG_MAX;
}

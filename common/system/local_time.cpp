/*
 * Converts through the platform's reentrant call; Windows takes its two arguments in reverse
 * order.
 */
#include "common/system/local_time.h"

namespace cst {

std::tm local_calendar_time(std::time_t moment) {
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &moment);
#else
  localtime_r(&moment, &local);
#endif
  return local;
}

}  // namespace cst

// The second translation unit of the ODR test.
#include "odr_body.hpp"

OdrResults odrResultsB() {
  return computeOdrResults();
}

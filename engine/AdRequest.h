// A request for an advert; optionally registers a test device.
#pragma once
#include <string>
#include <vector>

namespace eng {

class AdRequest {
  public:
    class Builder {
      public:
        Builder& addTestDevice(std::string id) {
            devices_.push_back(std::move(id));
            return *this;
        }
        // Passes a copy of the list, so the builder can be used again: adding a device after this
        // call changes later requests but not the one already built.
        AdRequest build() const { return AdRequest(devices_); }

      private:
        std::vector<std::string> devices_;
    };
    const std::vector<std::string>& testDevices() const { return devices_; }

  private:
    explicit AdRequest(std::vector<std::string> d) : devices_(std::move(d)) {}
    std::vector<std::string> devices_;
};

}  // namespace eng

// Marks the page as read from the game's cache copy.
document.addEventListener("DOMContentLoaded", function () {
  var modes = document.getElementById("modes");
  if (modes) modes.title = "Opened from FireRig";
});

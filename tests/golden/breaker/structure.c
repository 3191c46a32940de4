    mask = first_permission_flag_value | second_permission_flag_value | third_permission_flag << shift_amount;
    total = subtotal_of_the_first_part + subtotal_of_the_second_part + subtotal_of_the_third_part;
    sprintf(output_buffer,	 "%s: %d items at %s each, %d in total", item_name, item_count, price_text, grand_total);
    set_position(horizontal_position_value, vertical_position_value, depth_value);
    x = a_function_name_so_long_that_the_line_cannot_fit_within_the_maximum_line_width_at_all(y);
